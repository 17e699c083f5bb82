#include "bridge/library/process/send/ppaysdk.h"

#include "common/base/text.h"

namespace gsk::tendril {
namespace {

using namespace pay;

constexpr int kLossesBeforeExternal = 2;
constexpr char kNotSent[] = "send_msg_fail";
constexpr char kHostLost[] = R"({"code":1})";

}  // namespace

N7ProcessPaySdk& N7ProcessPaySdk::instance() {
  static Immortal<N7ProcessPaySdk> sender;
  return *sender;
}

N7ProcessPaySdk::N7ProcessPaySdk() : CallSender(CallLog("N7ProcessPaySdk")) {}

template <class Callback>
bool N7ProcessPaySdk::open(const Call& call, Arguments arguments, Callback callback,
                           PendingCalls<Callback>& pending) {
  const bool handedOn = pending.handOn(callback, [&] { return send(call, arguments); });
  if (!handedOn) logFailure(call, "send fail");
  return handedOn;
}

void N7ProcessPaySdk::openCashRegister(const char* productCode, const char* param,
                                       PaySDKResultCallback onResult) {
  if (hostLossCount_ >= kLossesBeforeExternal) {
    cashRegisterCallback_.listen(onResult);
    if (!openExternal({.fromCashRegister = true, .onCode = onResult}, productCode, param)) {
      notify(onResult, PAY_SDK_NOT_SENT);
    }
  } else if (!open(kOpenCashRegister, {productCode, param}, onResult, cashRegisterCallback_)) {
    notify(onResult, PAY_SDK_NOT_SENT);
  }
}

void N7ProcessPaySdk::externalCashRegister(const char* productCode, const char* param,
                                           PaySDKTextCallback onResult) {
  if (!openExternal({.onText = onResult}, productCode, param)) notify(onResult, kNotSent);
}

bool N7ProcessPaySdk::openExternal(ExternalCall call, const char* productCode, const char* param) {
  // One step under the lock: the reply, or the loss of the host, may come before send returns.
  const std::lock_guard lock(externalMutex_);
  if (!send(kExternalCashRegister, {productCode, param})) {
    logFailure(kExternalCashRegister, "send fail");
    return false;
  }
  if (!call.fromCashRegister) externalCallback_ = call.onText;
  externalWaiting_.push_back(call);
  return true;
}

void N7ProcessPaySdk::answerExternal(const ExternalCall& call, const char* text) {
  if (!call.fromCashRegister) return notify(call.onText, text);
  // Whatever the external register says, only the game's server knows whether the player paid.
  notify(call.onCode, PAY_SDK_OUTCOME_UNKNOWN);
}

void N7ProcessPaySdk::dispatchReply(const ProcessMessage& message) {
  if (message.function() == kCashRegisterReply) {
    const int code = message.code();
    for (const auto callback : cashRegisterCallback_.answered(Answers::Oldest)) {
      notify(callback, code);
    }
  } else if (message.function() == kExternalCashRegisterReply) {
    const std::string text = message.text("data");
    ExternalCall call;
    {
      const std::lock_guard lock(externalMutex_);
      if (externalStopped_) return;
      call.onText = externalCallback_;
      if (!externalWaiting_.empty()) {
        call = externalWaiting_.front();
        externalWaiting_.pop_front();
      }
    }
    answerExternal(call, text.c_str());
  }
}

void N7ProcessPaySdk::onProcessExit(Abandon abandon) {
  const auto callbacks = cashRegisterCallback_.abandoned(abandon);
  if (!callbacks.empty() && abandon == Abandon::HostLost) ++hostLossCount_;
  for (const auto callback : callbacks) notify(callback, PAY_SDK_OUTCOME_UNKNOWN);
  std::deque<ExternalCall> waiting;
  {
    const std::lock_guard lock(externalMutex_);
    waiting.swap(externalWaiting_);
    externalStopped_ = externalStopped_ || abandon == Abandon::Stopped;
  }
  for (const ExternalCall& call : waiting) answerExternal(call, kHostLost);
}

void N7ProcessPaySdk::InitProcessPlgin() const {
  const ProcessConfig::Locked config;
  replay(*config, {kUserDataPath, kRegion, kLanguage, kServer, kPlayerToken});
  replay(*config, kSetup);
  send(kInitSync);
}

}  // namespace gsk::tendril
