#pragma once

#include <memory>

#include "common/qt/web/web_page.h"
#include "webview/windows/miniwebview/function_config.h"
#include "webview/windows/page_bridge.h"

namespace gsk::glasswing {

/** The mini view's "__JSBridge__": besides postMessage it has the two-text form of account pages.
 */
class MiniWebViewJsBridge : public VoVoZarede {
  Q_OBJECT

 public:
  using VoVoZarede::VoVoZarede;

 public slots:
  void SendMsgToNative(const QString& msgType, const QString& msgBody);

 signals:
  /** Pages connect to it; the library has nothing to send. */
  void SendMsgToWeb(const QString& msgType, const QString& msgBody);
};

/** The mini view's page: where its links go, and the messages that it may post. */
class MiniWebPage : public WebPage {
  Q_OBJECT

 public:
  explicit MiniWebPage(std::shared_ptr<const FunctionConfig> switches, QObject* parent = nullptr);

 signals:
  /** A new window for an address on the white list. */
  void pageOpenWebView2(const QUrl& url);
  void miniPageOpenExternalBrowser(const QUrl& url);
  void miniPageSetCursorVisible(bool visible);
  // These two come from the entry origin only.
  void miniPageGetIMParams(const std::string& callback);
  void miniPageUploadLog(const std::string& credentials, const std::string& callback);

 protected:
  bool allowsNavigation(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;

 private:
  std::vector<PageMessage> messages();
  void routeNewWindow(const QUrl& url);

  const std::shared_ptr<const FunctionConfig> switches_;
};

}  // namespace gsk::glasswing
