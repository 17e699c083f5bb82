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
    if (!openExternal(ExternalCaller::CashRegister, productCode, param, nullptr)) {
      notify(onResult, PAY_SDK_NOT_SENT);
    }
  } else if (!open(kOpenCashRegister, {productCode, param}, onResult, cashRegisterCallback_)) {
    notify(onResult, PAY_SDK_NOT_SENT);
  }
}

void N7ProcessPaySdk::externalCashRegister(const char* productCode, const char* param,
                                           PaySDKTextCallback onResult) {
  if (!openExternal(ExternalCaller::Game, productCode, param, onResult)) {
    notify(onResult, kNotSent);
  }
}

bool N7ProcessPaySdk::openExternal(ExternalCaller caller, const char* productCode,
                                   const char* param, PaySDKTextCallback onResult) {
  // One step under the lock: the reply, or the loss of the host, may come before send returns.
  const std::lock_guard lock(externalMutex_);
  if (!send(kExternalCashRegister, {productCode, param})) {
    logFailure(kExternalCashRegister, "send fail");
    return false;
  }
  if (caller == ExternalCaller::Game) externalCallback_ = onResult;
  externalWaiting_.push_back(caller);
  return true;
}

void N7ProcessPaySdk::answerExternal(ExternalCaller caller, PaySDKTextCallback gameCallback,
                                     const char* text) const {
  if (caller == ExternalCaller::Game) return notify(gameCallback, text);
  // Whatever the external register says, only the game's server knows whether the player paid.
  notify(cashRegisterCallback_.get(), PAY_SDK_OUTCOME_UNKNOWN);
}

void N7ProcessPaySdk::dispatchReply(const ProcessMessage& message) {
  if (message.function() == kCashRegisterReply) {
    const int code = message.code();
    notify(cashRegisterCallback_.answered(), code);
  } else if (message.function() == kExternalCashRegisterReply) {
    const std::string text = message.text("data");
    ExternalCaller caller = ExternalCaller::Game;
    PaySDKTextCallback gameCallback = nullptr;
    {
      const std::lock_guard lock(externalMutex_);
      gameCallback = externalCallback_;
      if (!externalWaiting_.empty()) {
        caller = externalWaiting_.front();
        externalWaiting_.pop_front();
      }
    }
    answerExternal(caller, gameCallback, text.c_str());
  }
}

void N7ProcessPaySdk::onProcessExit() {
  if (const auto callback = cashRegisterCallback_.abandoned()) {
    ++hostLossCount_;
    notify(*callback, PAY_SDK_OUTCOME_UNKNOWN);
  }
  std::deque<ExternalCaller> waiting;
  PaySDKTextCallback gameCallback = nullptr;
  {
    const std::lock_guard lock(externalMutex_);
    gameCallback = externalCallback_;
    waiting.swap(externalWaiting_);
  }
  for (const ExternalCaller caller : waiting) answerExternal(caller, gameCallback, kHostLost);
}

void N7ProcessPaySdk::InitProcessPlgin() const {
  const ProcessConfig::Locked config;
  replay(*config, {kUserDataPath, kRegion, kLanguage, kServer, kPlayerToken});
  replay(*config, kSetup);
  send(kInitSync);
}

}  // namespace gsk::tendril
