#include "common/base/guarded.h"
#include "common/base/text.h"
#include "gsk/glasswing.h"
#include "webview/core/main_controller.h"

using gsk::guarded;
using gsk::textOf;
using gsk::glasswing::MainController;

void MiniGlasswingLoad(const char* url, const char* styleConfig, GlasswingStringCallback onResult) {
  guarded([&] {
    MainController::instance().miniView().MiniWebViewLoad(textOf(url), textOf(styleConfig),
                                                          onResult);
  });
}

void MiniGlasswingClose() {
  guarded([] { MainController::instance().miniView().MiniWebViewClose(); });
}

void CustomServiceSDK_OpenCustomerService(const char* roleInformation) {
  guarded(
      [&] { MainController::instance().miniView().OpenCustomerService(textOf(roleInformation)); });
}

void CustomServiceSDK_RegisterCustomerServiceCallback(GlasswingIntCallback onEvent) {
  guarded([&] { MainController::instance().miniView().RegisterCustomerServiceCallback(onEvent); });
}

void CustomServiceSDK_RequestCustomerServiceUnreadMessageCount(const char* roleId,
                                                               GlasswingIntCallback onCount) {
  guarded([&] {
    MainController::instance().miniView().RequestCustomerServiceUnreadMessageCount(textOf(roleId),
                                                                                   onCount);
  });
}
