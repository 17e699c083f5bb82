#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include "webview/core/config/config_controller.h"
#include "webview/core/control/bulletin_control.h"
#include "webview/core/control/mini_view_control.h"
#include "webview/core/control/pay_view_control.h"
#include "webview/core/control/web_portal_control.h"
#include "webview/core/delegate.h"
#include "webview/core/fonts/simple_file_server.h"
#include "webview/core/game_callbacks.h"
#include "webview/core/reddot/red_dot_control.h"

namespace gsk::glasswing {

/** Starts the library, holds its parts and routes what the windows report. The public operations
 *  are for any thread. */
class MainController final : private Delegate {
 public:
  static MainController& instance();

  MainController();

  ConfigController& config() { return config_; }
  GameCallbacks& callbacks() { return callbacks_; }
  BulletinControl& bulletin() { return bulletin_; }
  WebPortalControl& webPortal() { return webPortal_; }
  MiniViewControl& miniView() { return miniView_; }
  PayViewControl& payView() { return payView_; }
  RedDotControl& redDots() { return redDots_; }

  /** The start sequence. It runs once, even if it stops early. */
  void InitSync();

  void SetLanguage(const std::string& language);
  void SetServer(const std::string& server);
  void SetPlayerToken(const std::string& token);
  /** False once the log is open. */
  bool SetLogPath(const std::string& path);
  void SetExtraConfig(const std::string& json);
  void SetupGlobalConfig(const std::string& env, const std::string& globalConfig,
                         const std::string& businessConfig);

  /** The folder that the log is written to; empty before the start. */
  std::filesystem::path logFolder() const;

 private:
  enum class Start { Complete, NoRegion, NoOverlay };

  Start Initialize();
  void InitLogger();
  void InitEventLog();
  bool startOverlay();
  void startFileServer();
  void postLanguage();

  // From the overlay, on the plugin thread.
  void OnTrellisInited();
  void OnTrellisUninited();
  void OnWindowSizeChanged(int oldWidth, int oldHeight, int width, int height);

  void OnBulletinClosed(const std::string& type) override;
  void OnBulletinCloseCallback(std::string json) override;
  void OnBulletinEventCallback(std::string json) override;
  void OnBulletinSyncInfo(const std::string& type, const std::string& popupKey,
                          int64_t popupVersion) override;
  void OnWebPortalClosed() override;
  void OnWebPortalCloseCallback(std::string json) override;
  void OnWebPortalSchemeJumpCallback(std::string json) override;
  void OnMiniWebViewClosed() override;
  void OnMiniWebViewCallback(std::string json) override;
  void OnCustomerServiceEventCallback(CustomerServiceEvent event) override;
  std::string GetCustomerServiceUserInfo() override;
  void UploadLog(const std::string& grant, UploadDone done) override;
  void OnPvWebViewClosed() override;
  void OnPvWebView2Closed() override;
  void OnPvWebViewCallback(std::string json) override;
  void OnPvWebViewBlockCallback(std::string json) override;
  void OnOpenPvWebView2(const QUrl& url) override;
  void OnOpenExternalBrowser(const QUrl& url) override;
  void OnOpenMiniWebView(const QUrl& url) override;
  void OnLogEvent(const std::string& name, const std::string& json) override;

  ConfigController config_;
  GameCallbacks callbacks_;
  BulletinControl bulletin_;
  WebPortalControl webPortal_;
  MiniViewControl miniView_;
  PayViewControl payView_;
  RedDotControl redDots_;
  SimpleFileServer fileServer_;

  std::once_flag started_;
  /** Plugin thread. */
  bool overlayStopped_ = false;

  mutable std::mutex logMutex_;
  std::string userDataPath_;
  std::filesystem::path logFolder_;
};

}  // namespace gsk::glasswing
