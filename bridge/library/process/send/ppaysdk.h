#pragma once

#include <atomic>
#include <deque>
#include <mutex>

#include "bridge/library/process/calls/pay_calls.h"
#include "bridge/library/process/send/call_sender.h"
#include "bridge/library/process/send/pending_calls.h"
#include "gsk/tendril.h"

namespace gsk::tendril {

namespace pay {

inline constexpr StoredSetting kLanguage{kSetLanguage, &ProcessConfig::language};
inline constexpr StoredSetting kRegion{kSetRegion, &ProcessConfig::region};
inline constexpr StoredSetting kServer{kSetServer, &ProcessConfig::server};
inline constexpr StoredSetting kPlayerToken{kSetPlayerToken, &ProcessConfig::playerToken};
inline constexpr StoredSetting kUserDataPath{kSetUserDataPath, &ProcessConfig::userDataPath};
inline constexpr StoredSetup kSetup{kSetupGlobalConfig, &ProcessConfig::payEnv,
                                    &ProcessConfig::payGlobalConfig};

}  // namespace pay

/** The calling side of the pay module. */
class N7ProcessPaySdk : public CallSender {
 public:
  static N7ProcessPaySdk& instance();

  N7ProcessPaySdk();

  void openCashRegister(const char* productCode, const char* param, PaySDKResultCallback onResult);
  void externalCashRegister(const char* productCode, const char* param,
                            PaySDKTextCallback onResult);

  void dispatchReply(const ProcessMessage& message);
  void onProcessExit(Abandon abandon);
  void InitProcessPlgin() const;

 private:
  template <class Callback>
  bool open(const Call& call, Arguments arguments, Callback callback,
            PendingCalls<Callback>& pending);
  /** A call of the external register, with the callback of the game's call that made it. */
  struct ExternalCall {
    /** PaySDK_OpenCashRegister, after two hosts were lost with it open. */
    bool fromCashRegister = false;
    PaySDKTextCallback onText = nullptr;
    PaySDKResultCallback onCode = nullptr;
  };

  bool openExternal(ExternalCall call, const char* productCode, const char* param);
  static void answerExternal(const ExternalCall& call, const char* text);

  PendingCalls<PaySDKResultCallback> cashRegisterCallback_;
  /** The pay library answers each call of its external register in turn, so each reply is for the
   *  oldest call that waits. One for which none waits goes to the game's latest callback. */
  std::mutex externalMutex_;
  PaySDKTextCallback externalCallback_ = nullptr;
  std::deque<ExternalCall> externalWaiting_;
  bool externalStopped_ = false;
  /** How many hosts were lost with the cash register open. */
  std::atomic<int> hostLossCount_ = 0;
};

}  // namespace gsk::tendril
