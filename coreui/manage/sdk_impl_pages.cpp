// The web windows, and the messages that their pages send.

#include <algorithm>
#include <utility>

#include "common/account/mmkv_util.h"
#include "common/base/external_link.h"
#include "common/base/log.h"
#include "common/base/redact.h"
#include "coreui/captcha/captcha_page.h"
#include "coreui/captcha/captcha_web_widget.h"
#include "coreui/manage/language_text.h"
#include "coreui/manage/sdk_aata.h"
#include "coreui/manage/sdk_impl.h"
#include "coreui/webview/qt_web_view_internal_widget.h"
#include "platform/overlay/trellis.h"

namespace gsk::coreui {

void SdkImpl::showCaptcha(const std::string& parameters, N7CoreUICaptchaCallback callback) {
  captchaCallback_ = callback;
  const auto page = captchaPage(SdkAata::instance().values().regionType, parameters);
  if (!page) return;

  // One captcha at a time: the player sees one, and the game gets one result for it.
  if (!captchaWidget_) {
    captchaWidget_ = new CaptchaWebWidget;
    connect(captchaWidget_, &CaptchaWebWidget::captchaResult, this,
            &SdkImpl::onGlasswing_OpenCaptca);
    connect(captchaWidget_, &QtWidget::closeWidget, this, [this] { captchaWidget_.clear(); });
  }
  captchaWidget_->load(*page);
  addWidget_Trellis(captchaWidget_, nullptr);
}

void SdkImpl::onGlasswing_OpenCaptca(const QString& msgType, const QString& msgBody) const {
  if (captchaCallback_) captchaCallback_(qUtf8Printable(msgType), qUtf8Printable(msgBody));
}

void SdkImpl::showUserCenter(const std::string& url, N7CoreUIResultCallback callback) {
  userCenterCallback_ = callback;
  const bool opensWindow = !webWindow_;
  showWebView(QString::fromStdString(url), languageText("webviewgeneral_label_usercenter_title"),
              callback);
  if (opensWindow) webWindow_->enableGamepad();
  webWindow_->applyContentSkin(Shade::Light);
}

void SdkImpl::showUserProtocol(const std::string& url, N7CoreUIResultCallback callback) {
  showWebView(QString::fromStdString(url), languageText("webviewgeneral_label_agreement_title"),
              callback);
}

void SdkImpl::showLinkWindow(const QString& url, const QString& title) {
  if (!linkWindow_) {
    linkWindow_ = createWebWindow();
    connect(linkWindow_, &QtWidget::closeWidget, this, [this] { linkWindow_.clear(); });
  }
  linkWindow_->setTitle(title, true);
  linkWindow_->loadUrl(url);
  addWidget_Trellis(linkWindow_, nullptr);
}

QtWebViewInternalWidget* SdkImpl::createWebWindow() {
  auto* window = new QtWebViewInternalWidget;
  connect(window, &AccountWebWindow::sendMsgToNative, this, &SdkImpl::onSendMsgToNative);
  return window;
}

void SdkImpl::showWebView(const QString& url, const QString& title,
                          N7CoreUIResultCallback onClosed) {
  if (!webWindow_) {
    webWindow_ = createWebWindow();
    connect(webWindow_, &QtWidget::closeWidget, this, &SdkImpl::onCloseWidget);
  }
  if (onClosed && std::ranges::count(awaitingClose_, onClosed) == 0) {
    awaitingClose_.push_back(onClosed);
  }
  webWindow_->setTitle(title, false);
  webWindow_->applySkin(SdkAata::instance().values().chinaRegion ? Shade::Light : Shade::Dark);
  webWindow_->loadUrl(url);
  // An open window comes to the top: the link may have been clicked in a dialog above it.
  addWidget_Trellis(webWindow_, nullptr);
}

void SdkImpl::onCloseWidget() {
  webWindow_.clear();
  for (const auto callback : std::exchange(awaitingClose_, {})) callback(N7COREUI_OK);
}

void SdkImpl::onSendMsgToNative(const QString& msgType, const QString& msgBody) {
  LOG_INFO("msgType:{}", msgType.toStdString());
  if (msgType == "webpage_logout") {
    if (webWindow_) webWindow_->close();
    if (userCenterCallback_) userCenterCallback_(N7COREUI_LOGGED_OUT);
  } else if (msgType == "webpage_open_external_link") {
    pageLinks_.open(msgBody.toStdString());
  } else if (msgType == "device_token_updated") {
    updateDeviceToken(msgBody.toStdString());
  }
}

void SdkImpl::updateDeviceToken(const std::string& token) const {
  rememberSecret(token);
  MmkvUtil& stores = MmkvUtil::instance();
  const std::string accountId = stores.getString(kLoginCache, kAccountIdName);
  if (accountId.empty() || !stores.setString(kLoginCache, accountId, token)) return;
  if (userCenterCallback_) userCenterCallback_(N7COREUI_DEVICE_TOKEN_UPDATED);
}

}  // namespace gsk::coreui
