#include "accountsdk/core/webview/account_pages.h"

#include "accountsdk/core/widgets/qt_download.h"
#include "accountsdk/core/widgets/zk_overlay.h"
#include "common/base/external_link.h"
#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/qt/qt_text.h"

namespace gsk::zksdk {
namespace {

constexpr char kOpenExternalLink[] = "webpage_open_external_link";

}  // namespace

AccountPages& AccountPages::instance() {
  static Immortal<AccountPages> pages;
  return *pages;
}

void AccountPages::open(const QString& url, const QString& title) {
  if (!isWebAddress(QUrl(url))) {
    LOG_WARN("refused to open a {} address in the web window", QUrl(url).scheme());
    return;
  }
  if (!window_) {
    window_ = new QtWebViewInternalWidget;
    QObject::connect(window_, &QtWebViewInternalWidget::sendMsgToNative, window_,
                     [this](const QString& type, const QString& body) { onMessage(type, body); });
  }
  window_->setTitle(title, true);
  window_->loadUrl(url);
  zkOverlay().addWidget(window_, nullptr);
}

void AccountPages::onMessage(const QString& msgType, const QString& msgBody) {
  if (msgType == kOpenExternalLink) {
    pageLinks_.open(msgBody.toStdString());
  } else if (handler_) {
    handler_(msgType, msgBody);
  } else {
    LOG_INFO("no handler for the page message {}", msgType);
  }
}

}  // namespace gsk::zksdk
