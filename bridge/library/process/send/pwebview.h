#pragma once

#include <array>
#include <atomic>

#include "bridge/library/process/calls/webview_calls.h"
#include "bridge/library/process/send/call_sender.h"
#include "bridge/library/process/send/pending_calls.h"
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
  void requestUnreadCount(const char* roleId, GlasswingIntCallback onCount);
  void openCaptcha(const char* urlParams, N7CoreUICaptchaCallback onMessage);
  std::optional<std::string> redDotState(const char* type) { return redDots_.ask(type); }

  void tickEvent() { tickQueue_.run(); }

  void dispatchReply(const ProcessMessage& message);
  void onProcessExit(Abandon abandon);
  void InitProcessPlgin();

 private:
  bool openWindow(const Call& call, Arguments arguments, GlasswingStringCallback onResult,
                  const char* failure);
  PendingCalls<GlasswingIntCallback>& numberCallback(int reply);
  void deliverNumber(webview::Reply reply, int value);
  void deliverText(webview::Reply reply, std::string text);
  void reportClosed(webview::Reply reply, Abandon abandon);
  void postToGame(GlasswingStringCallback callback, std::string text);

  /** By reply id; those of other kinds of reply stay null. */
  std::array<PendingCalls<GlasswingStringCallback>, webview::kPortalExtraReply + 1> textCallbacks_;
  PendingCalls<GlasswingIntCallback> unreadCountCallback_;
  /** The opens of customer service, which the registered callback hears of. */
  PendingCalls<GlasswingIntCallback> customerServiceCallback_;
  /** What a lost host gives a request for the count: the last one known, as where the service
   *  fails. */
  std::atomic<int> lastUnreadCount_ = 0;
  PendingCalls<N7CoreUICaptchaCallback> captchaCallback_;
  RedDotQueries redDots_;
  TickQueue tickQueue_;
};

}  // namespace gsk::tendril
