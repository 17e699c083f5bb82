#pragma once

#include <functional>

#include <QPointer>

#include "accountsdk/core/webview/qt_web_view_internal_widget.h"
#include "common/base/external_link.h"

namespace gsk::zksdk {

/** The library's one web window for account pages, made on the first open and reused until it
 *  closes. Plugin thread. */
class AccountPages {
 public:
  using MessageHandler = std::function<void(const QString& msgType, const QString& msgBody)>;

  static AccountPages& instance();

  /** Gets the page messages of the entry origin, but for the external links, which open here. */
  void setMessageHandler(MessageHandler handler) { handler_ = std::move(handler); }

  /** Loads a web address into the window and puts it over the game. An empty title follows the
   *  page's. Any other address, a local file included, opens nothing. */
  void open(const QString& url, const QString& title);

  QtWebViewInternalWidget* window() const { return window_; }

 private:
  void onMessage(const QString& msgType, const QString& msgBody);

  QPointer<QtWebViewInternalWidget> window_;
  MessageHandler handler_;
  LinkBurst pageLinks_;
};

}  // namespace gsk::zksdk
