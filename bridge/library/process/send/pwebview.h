#pragma once

#include <array>

#include "bridge/library/process/calls/webview_calls.h"
#include "bridge/library/process/send/call_sender.h"
#include "bridge/library/process/send/pending_callback.h"
#include "bridge/library/process/send/red_dot_queries.h"
#include "common/base/tick_queue.h"
#include "gsk/callbacks.h"

namespace gsk::tendril {

namespace webview {

inline constexpr StoredSetting kLanguage{kSetLanguage, &ProcessConfig::language};
inline constexpr StoredSetting kRegion{kSetRegion, &ProcessConfig::region};
inline constexpr StoredSetting kServer{kSetServer, &ProcessConfig::server};
inline constexpr StoredSetting kPlayerToken{kSetPlayerToken, &ProcessConfig::playerToken};
inline constexpr StoredSetting kUserDataPath{kSetUserDataPath, &ProcessConfig::userDataPath};
inline constexpr StoredSetup kSetup{kSetupGlobalConfig, &ProcessConfig::webViewEnv,
                                    &ProcessConfig::webViewGlobalConfig};

}  // namespace webview

/** The calling side of the web-view module. */
class N7PrecessWebView : public CallSender {
 public:
  static N7PrecessWebView& instance();

  N7PrecessWebView();

  /** Names the callback for a reply that carries a text. */
  void listen(webview::Reply reply, GlasswingStringCallback callback);
  /** Names the callback for the call's reply, then sends it. */
  void sendFor(GlasswingStringCallback callback, const Call& call, Arguments arguments = {});
  void sendFor(GlasswingIntCallback callback, const Call& call, Arguments arguments = {});

  void loadMiniView(const char* url, const char* styleConfig, GlasswingStringCallback onResult);
  void openBulletin(const char* type, GlasswingStringCallback onResult,
                    GlasswingStringCallback onExtra);
  void openPortal(const char* target, const char* urlParams, GlasswingStringCallback onResult,
                  GlasswingStringCallback onExtra);
  void openCustomerService(const char* config);
  void openCaptcha(const char* urlParams, N7CoreUICaptchaCallback onMessage);
  std::optional<std::string> redDotState(const char* type) { return redDots_.ask(type); }

  void tickEvent() { tickQueue_.run(); }

  void dispatchReply(const ProcessMessage& message);
  void onProcessExit();
  void InitProcessPlgin();

 private:
  bool openWindow(const Call& call, Arguments arguments, GlasswingStringCallback onResult,
                  const char* failure);
  PendingCallback<GlasswingIntCallback>& numberCallback(int reply);
  void deliverText(webview::Reply reply, std::string text);
  void reportClosed(webview::Reply reply);
  void postToGame(GlasswingStringCallback callback, std::string text);

  /** By reply id; those of other kinds of reply stay null. */
  std::array<PendingCallback<GlasswingStringCallback>, webview::kPortalExtraReply + 1>
      textCallbacks_;
  PendingCallback<GlasswingIntCallback> unreadCountCallback_;
  PendingCallback<GlasswingIntCallback> customerServiceCallback_;
  PendingCallback<N7CoreUICaptchaCallback> captchaCallback_;
  RedDotQueries redDots_;
  TickQueue tickQueue_;
};

}  // namespace gsk::tendril
