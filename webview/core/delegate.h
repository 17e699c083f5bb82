#pragma once

#include <cstdint>
#include <string>

#include "webview/core/upload/upload_utils.h"

class QUrl;

namespace gsk::glasswing {

/** What the game's customer-service callback receives. */
enum class CustomerServiceEvent { Closed = 0, NotOpened = 4 };

/** What the windows report to the library's core. Plugin thread. */
class Delegate {
 public:
  // "Closed" says that a window is gone; a "Callback" carries a JSON text for the game.

  virtual void OnBulletinClosed(const std::string& type) = 0;
  virtual void OnBulletinCloseCallback(std::string json) = 0;
  virtual void OnBulletinEventCallback(std::string json) = 0;
  /** The page changed what is opened or read. The key is empty unless it named a popup. */
  virtual void OnBulletinSyncInfo(const std::string& type, const std::string& popupKey,
                                  int64_t popupVersion) = 0;

  virtual void OnWebPortalClosed() = 0;
  virtual void OnWebPortalCloseCallback(std::string json) = 0;
  virtual void OnWebPortalSchemeJumpCallback(std::string json) = 0;

  virtual void OnMiniWebViewClosed() = 0;
  virtual void OnMiniWebViewCallback(std::string json) = 0;
  virtual void OnCustomerServiceEventCallback(CustomerServiceEvent event) = 0;
  virtual std::string GetCustomerServiceUserInfo() = 0;
  /** Sends the log folder to the store that this JSON text grants access to. */
  virtual void UploadLog(const std::string& grant, UploadDone done) = 0;

  virtual void OnPvWebViewClosed() = 0;
  virtual void OnPvWebView2Closed() = 0;
  virtual void OnPvWebViewCallback(std::string json) = 0;
  virtual void OnPvWebViewBlockCallback(std::string json) = 0;
  /** A page wants a new window, which the second pay view is to be. */
  virtual void OnOpenPvWebView2(const QUrl& url) = 0;

  virtual void OnOpenExternalBrowser(const QUrl& url) = 0;
  /** The address is http or https. */
  virtual void OnOpenMiniWebView(const QUrl& url) = 0;
  /** A telemetry event that a page raised. */
  virtual void OnLogEvent(const std::string& name, const std::string& json) = 0;

 protected:
  ~Delegate() = default;
};

}  // namespace gsk::glasswing
