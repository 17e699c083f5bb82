#include "bridge/library/process/recv/coreui.h"

#include "bridge/library/process/calls/coreui_calls.h"
#include "common/base/immortal.h"
#include "gsk/core_ui.h"

namespace gsk::tendril {
namespace {

using namespace coreui;

// kSetInfo arrives too, and is not passed on.
constexpr ServedCall kServed[] = {
    served<kInitLibrary, decltype(N7CoreUISdkInitLibrary)>(),
    served<kUnInitLibrary, decltype(N7CoreUISdkUnInitLibrary)>(),
    served<kSetLanguage, decltype(N7CoreUISdkSetLanguage)>(),
    served<kSetConfig, decltype(N7CoreUISdkSetConfig)>(),
    served<kSetUserDataPath, decltype(N7CoreUISdkSetUserDataPath)>(),
    served<kShowGameProtocol, decltype(N7CoreUISdkShowGameProtocol)>(),
    served<kShowCaptcha, decltype(N7CoreUISdkShowCaptca)>(),
    served<kShowUserProtocol, decltype(N7CoreUISdkShowUserProtocol)>(),
    served<kShowUserCenter, decltype(N7CoreUISdkShowUserCenter)>(),
    served<kShowProtocolView, decltype(N7CoreUISdkShowProtocolView)>(),
};

}  // namespace

N7CoreUi& N7CoreUi::instance() {
  static Immortal<N7CoreUi> receiver;
  return *receiver;
}

N7CoreUi::N7CoreUi() : CallReceiver(CallLog("N7CoreUi"), kServed) {
  load("N7CoreUI", "load N7CoreUi error:{}");
}

void N7CoreUi::dispatch(const ProcessMessage& message) const {
  if (message.function() != kGetProtocolStatus.function) return CallReceiver::dispatch(message);
  auto* const agreed = GSK_ENTRY(library(), N7CoreUISdkGetProtocolStatus);
  sendReply(kGetProtocolStatus, !agreed || agreed() != 0 ? "true" : "false");
}

}  // namespace gsk::tendril
