#pragma once

#include "bridge/library/process/calls/coreui_calls.h"
#include "bridge/library/process/send/call_sender.h"
#include "bridge/library/process/send/pending_calls.h"
#include "gsk/callbacks.h"

namespace gsk::tendril {

namespace coreui {

inline constexpr StoredSetting kLanguage{kSetLanguage, &ProcessConfig::language};
inline constexpr StoredSetting kUserDataPath{kSetUserDataPath, &ProcessConfig::userDataPath};
inline constexpr StoredSetting kConfig{kSetConfig, &ProcessConfig::coreUiConfig};
inline constexpr StoredSetting kInfo{kSetInfo, &ProcessConfig::coreUiInfo};

}  // namespace coreui

/** The calling side of the core UI module. */
class N7ProcessCoreUi : public CallSender {
 public:
  static N7ProcessCoreUi& instance();

  N7ProcessCoreUi();

  void initLibrary(void* gameWindow) const;
  /** The game protocol, the user protocol or the user center. */
  void showPage(const Call& call, const char* text, N7CoreUIResultCallback onResult);
  void showCaptcha(const char* urlParams, N7CoreUICaptchaCallback onMessage);

  void dispatchReply(const ProcessMessage& message);
  void onProcessExit(Abandon abandon);
  void InitProcessPlgin() const;

 private:
  template <class Callback>
  void show(const Call& call, const char* text, Callback callback, PendingCalls<Callback>& page);
  PendingCalls<N7CoreUIResultCallback>* pageFor(int reply);

  PendingCalls<N7CoreUIResultCallback> gameProtocolCallback_;
  PendingCalls<N7CoreUIResultCallback> userProtocolCallback_;
  PendingCalls<N7CoreUIResultCallback> userCenterCallback_;
  PendingCalls<N7CoreUICaptchaCallback> captchaCallback_;
};

}  // namespace gsk::tendril
