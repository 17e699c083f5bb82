#include <cstring>

#include "common/base/guarded.h"
#include "common/base/text.h"
#include "gsk/glasswing.h"
#include "webview/core/main_controller.h"

using gsk::guarded;
using gsk::textOf;
using gsk::glasswing::MainController;

void BulletinSDK_OpenBulletin(const char* type, GlasswingStringCallback onResult) {
  guarded([&] { MainController::instance().bulletin().OpenBulletin(textOf(type), onResult); });
}

void BulletinSDK_CloseBulletin() {
  guarded([] { MainController::instance().bulletin().CloseBulletin(); });
}

void BulletinSDK_ShowWebToast(int level, const char* message) {
  guarded([&] { MainController::instance().bulletin().ShowWebToast(level, textOf(message)); });
}

void BulletinSDK_RegisterBulletinEventListener(GlasswingStringCallback listener) {
  guarded([&] { MainController::instance().bulletin().RegisterBulletinEventListener(listener); });
}

void BulletinSDK_RequestPopupAndRedDot(const char* type) {
  guarded([&] { MainController::instance().redDots().refresh(textOf(type)); });
}

const char* BulletinSDK_GetRedDotState(const char* type) {
  return guarded(
      [&] {
        const std::string json = MainController::instance().redDots().GetRedDotState(textOf(type));
        return std::strcpy(new char[json.size() + 1], json.c_str());
      },
      nullptr);
}
