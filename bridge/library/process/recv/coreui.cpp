#include "bridge/library/process/recv/coreui.h"

#include "bridge/library/process/calls/coreui_calls.h"
#include "common/base/immortal.h"
#include "gsk/callbacks.h"

namespace gsk::tendril {
namespace {

using namespace coreui;
using Text = const char*;

// kSetInfo arrives too, and is not passed on.
constexpr ServedCall kServed[] = {
    served<kInitLibrary, int(void*)>(),
    served<kUnInitLibrary, void()>(),
    served<kSetLanguage, bool(Text)>(),
    served<kSetConfig, void(Text)>(),
    served<kSetUserDataPath, bool(Text)>(),
    served<kShowGameProtocol, void(Text, N7CoreUIResultCallback)>(),
    served<kShowCaptcha, void(Text, N7CoreUICaptchaCallback)>(),
    served<kShowUserProtocol, void(Text, N7CoreUIResultCallback)>(),
    served<kShowUserCenter, void(Text, N7CoreUIResultCallback)>(),
    served<kShowProtocolView, void()>(),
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
  auto* const agreed = library().find<int()>(kGetProtocolStatus.name);
  sendReply(kGetProtocolStatus, !agreed || agreed() != 0 ? "true" : "false");
}

}  // namespace gsk::tendril
