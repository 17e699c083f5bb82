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
                           PendingCallback<Callback>& pending) {
  const bool handedOn = pending.handOn(callback, [&] { return send(call, arguments); });
  if (!handedOn) logFailure(call, "send fail");
  return handedOn;
}

void N7ProcessPaySdk::openCashRegister(const char* productCode, const char* param,
                                       PaySDKResultCallback onResult) {
  if (hostLossCount_ >= kLossesBeforeExternal) {
    cashRegisterCallback_.set(onResult);
    externalCashRegister(productCode, param, onExternalResult);
  } else if (!open(kOpenCashRegister, {productCode, param}, onResult, cashRegisterCallback_)) {
    notify(onResult, PAY_SDK_NOT_SENT);
  }
}

void N7ProcessPaySdk::externalCashRegister(const char* productCode, const char* param,
                                           PaySDKTextCallback onResult) {
  std::optional<PaySDKTextCallback> stillWaiting;
  if (!externalCashRegisterCallback_.handOn(
          onResult,
          [&] {
            return send(kExternalCashRegister, {productCode, param});
          },
          stillWaiting)) {
    logFailure(kExternalCashRegister, "send fail");
    return notify(onResult, kNotSent);
  }
  // The pay library answers only the latest call. One of the game's cash registers that went the
  // external way, or the game's own external register, would otherwise wait forever.
  if (stillWaiting && (*stillWaiting == onExternalResult) != (onResult == onExternalResult)) {
    notify(*stillWaiting, kHostLost);
  }
}

void N7ProcessPaySdk::onExternalResult(const char* text) {
  notify(instance().cashRegisterCallback_.get(),
         textOf(text) == kNotSent ? PAY_SDK_NOT_SENT : PAY_SDK_OUTCOME_UNKNOWN);
}

void N7ProcessPaySdk::dispatchReply(const ProcessMessage& message) {
  if (message.function() == kCashRegisterReply) {
    const int code = message.code();
    notify(cashRegisterCallback_.answered(), code);
  } else if (message.function() == kExternalCashRegisterReply) {
    const std::string text = message.text("data");
    notify(externalCashRegisterCallback_.answered(), text.c_str());
  }
}

void N7ProcessPaySdk::onProcessExit() {
  if (const auto callback = cashRegisterCallback_.abandoned()) {
    ++hostLossCount_;
    notify(*callback, PAY_SDK_OUTCOME_UNKNOWN);
  }
  if (const auto callback = externalCashRegisterCallback_.abandoned()) notify(*callback, kHostLost);
}

void N7ProcessPaySdk::InitProcessPlgin() const {
  const ProcessConfig::Locked config;
  replay(*config, {kUserDataPath, kRegion, kLanguage, kServer, kPlayerToken});
  replay(*config, kSetup);
  send(kInitSync);
}

}  // namespace gsk::tendril
