#include "bridge/library/process/recv/webview.h"

#include "bridge/library/process/calls/webview_calls.h"
#include "common/base/immortal.h"
#include "gsk/callbacks.h"

namespace gsk::tendril {
namespace {

using namespace webview;
using Text = const char*;
using OnText = GlasswingStringCallback;
using OnNumber = GlasswingIntCallback;

constexpr ServedCall kServed[] = {
    served<kSetupGlobalConfig, void(Text, Text, Text)>({.always = kSetupGlobalConfig.log}),
    served<kInitSync, void()>({.before = kInitSync.log}),
    served<kSetLanguage, void(Text)>({.before = kSetLanguage.log}),
    served<kSetRegion, void(Text)>({.before = kSetRegion.log}),
    served<kSetServer, void(Text)>({.always = kSetServer.log}),
    served<kSetPlayerToken, void(Text)>({.always = kSetPlayerToken.log}),
    served<kSetUserDataPath, bool(Text)>(
        {.before = kSetUserDataPath.log, .refused = "GlasswingSetUserDataPath error:{}"}),
    served<kSetExtraConfig, void(Text)>({.after = "GlasswingSetExtraConfig called"}),
    served<kMiniLoad, void(Text, Text, OnText)>(),
    served<kMiniClose, void()>(),
    served<kOpenBulletin, void(Text, OnText)>(),
    served<kCloseBulletin, void()>(),
    served<kRegisterBulletinListener, void(OnText)>(),
    served<kRequestPopupAndRedDot, void(Text)>(),
    served<kShowBulletinToast, void(int, Text)>(),
    served<kOpenCustomerService, void(Text)>({.always = kOpenCustomerService.log}),
    served<kRequestUnreadCount, void(Text, OnNumber)>({.always = kRequestUnreadCount.log}),
    served<kRegisterCustomerServiceCallback, void(OnNumber)>(
        {.always = kRegisterCustomerServiceCallback.log}),
    served<kOpenPortal, void(Text, Text, OnText)>(),
    served<kClosePortal, void()>(),
    served<kRegisterSchemeJumpListener, void(OnText)>(),
    served<kShowPortalToast, void(int, Text)>(),

    // The kit's Glasswing has none of these.
    served<kInit, void(Text, Text)>(),
    served<kLoad, void(Text, Text, Text)>(),
    served<kClose, void()>(),
    served<kPreload, void(Text)>(),
    served<kCheckPreloadStatus, bool()>(),
    served<kSetExtraInfoCallback, void(OnText)>(),
    served<kLoadFromNative, void(Text, Text, OnText)>(),
    served<kSetHtmlFromNative, void(Text, Text, OnText)>(),
    served<kBlockUrl, void(Text)>(),
    served<kUnblockUrl, void(Text)>(),
    served<kRegisterBlockCallback, void(OnText)>(),
    served<kMiniLoadWithExtraConfig, void(Text, Text, OnText, Text)>(),
    served<kOpenCaptcha, void(Text, N7CoreUICaptchaCallback)>(),
    served<kSetAudioConfig, void(Text)>(),
};

}  // namespace

N7WebView& N7WebView::instance() {
  static Immortal<N7WebView> receiver;
  return *receiver;
}

N7WebView::N7WebView() : CallReceiver(CallLog("N7WebView"), kServed) {}

void N7WebView::Init() {
  load("Glasswing", "load N7WebView error:{}");
  getRedDotState_ = library().find<Text(Text)>(kGetRedDotState.name);
  freeText_ = library().find<void(Text)>("GlasswingNativeStringFree");
}

void N7WebView::dispatch(const ProcessMessage& message) const {
  if (message.function() == kGetRedDotState.function) return answerRedDot(message);
  CallReceiver::dispatch(message);
}

void N7WebView::answerRedDot(const ProcessMessage& message) const {
  const std::string type = message.arguments().text(kGetRedDotState.members[0]);
  const char* state = getRedDotState_ ? getRedDotState_(type.c_str()) : nullptr;
  sendReply(kGetRedDotState, textOf(state), message.serial());
  if (state && freeText_) freeText_(state);
}

}  // namespace gsk::tendril
