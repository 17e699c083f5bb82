#include "common/base/guarded.h"
#include "common/base/text.h"
#include "gsk/glasswing.h"
#include "webview/core/main_controller.h"

using gsk::guarded;
using gsk::textOf;
using gsk::glasswing::MainController;

void WebPortalSDK_Open(const char* target, const char* urlParams,
                       GlasswingStringCallback onResult) {
  guarded([&] {
    MainController::instance().webPortal().OpenWebPortal(textOf(target), textOf(urlParams),
                                                         onResult);
  });
}

void WebPortalSDK_Close() {
  guarded([] { MainController::instance().webPortal().CloseWebPortal(); });
}

void WebPortalSDK_RegisterSchemeJumpListener(GlasswingStringCallback listener) {
  guarded([&] { MainController::instance().webPortal().RegisterSchemeJumpListener(listener); });
}

void WebPortalSDK_ShowWebToast(int level, const char* message) {
  guarded([&] {
    MainController::instance().webPortal().WebPortalShowWebToast(level, textOf(message));
  });
}
