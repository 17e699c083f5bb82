#include "common/base/guarded.h"
#include "common/base/text.h"
#include "gsk/glasswing.h"
#include "webview/core/main_controller.h"

using gsk::guarded;
using gsk::textOf;
using gsk::glasswing::MainController;

void PvGlasswing_LoadFromNative(const char* url, const char* styleConfig,
                                const char* functionConfig, GlasswingStringCallback onResult) {
  guarded([&] {
    MainController::instance().payView().PvWebView_LoadFromNative(textOf(url), textOf(styleConfig),
                                                                  textOf(functionConfig), onResult);
  });
}

void PvGlasswing_SetHtmlFromNative(const char* html, const char* styleConfig,
                                   const char* functionConfig, GlasswingStringCallback onResult) {
  guarded([&] {
    MainController::instance().payView().PvWebView_SetHtmlFromNative(
        textOf(html), textOf(styleConfig), textOf(functionConfig), onResult);
  });
}

void PvGlasswing_BLockUrl(const char* pattern) {
  guarded([&] { MainController::instance().payView().PvWebView_BLockUrl(textOf(pattern)); });
}

void PvGlasswing_UnBLockUrl(const char* pattern) {
  guarded([&] { MainController::instance().payView().PvWebView_UnBLockUrl(textOf(pattern)); });
}

void PvGlasswing_RegisterBlockCallback(GlasswingStringCallback onBlocked) {
  guarded([&] {
    MainController::instance().callbacks().set(gsk::glasswing::TextResult::PvWebViewBlock,
                                               onBlocked);
  });
}
