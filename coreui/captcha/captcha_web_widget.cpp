#include "coreui/captcha/captcha_web_widget.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QWebEngineScriptCollection>

#include "common/base/log.h"
#include "common/qt/account/account_web_view.h"
#include "common/qt/qt_text.h"
#include "common/qt/skin/form.h"

namespace gsk::coreui {
namespace {

constexpr char kResult[] = "web_captcha_result";
constexpr char kClosed[] = R"({"result":2})";
constexpr char kClientAddressScript[] = "captchaClientUrl";

QWebEngineScript clientAddressScript(const std::string& address) {
  QWebEngineScript script;
  script.setName(kClientAddressScript);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setSourceCode(toQString("window.captchaClientUrl = " + ScriptValue(address).source()));
  return script;
}

QUrl originOf(const QUrl& url) {
  return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                      QUrl::RemoveUserInfo);
}

}  // namespace

CaptchaWebWidget::CaptchaWebWidget() : view_(new AccountWebView(this)) {
  setObjectName("CaptchaWebWidget");
  setAttribute(Qt::WA_DeleteOnClose);
  tightLayout<QGridLayout>(this)->addWidget(view_);
  connect(view_, &AccountWebView::sendMsgToNative, this, &CaptchaWebWidget::onSendMsgToNative);
  // The page holds the only close button, so without these the player would be shut out of the
  // game: a page that crashes, or that has gone elsewhere, sends no result.
  connect(view_->webPage(), &WebPage::crashed, this,
          [this] { endAsClosed("its renderer keeps crashing"); });
  connect(view_->webPage(), &WebPage::documentArrived, this, &CaptchaWebWidget::onDocumentArrived);
  connect(view_->webPage(), &WebPage::loadFinished, this, &CaptchaWebWidget::onLoadFinished);
  connect(view_, &WebView::webKeyPressed, this, &CaptchaWebWidget::onKeyPressed);
  view_->page()->setBackgroundColor(Qt::transparent);
}

void CaptchaWebWidget::load(const CaptchaPage& page) {
  QWebEngineScriptCollection& scripts = view_->page()->scripts();
  for (const QWebEngineScript& old : scripts.findScripts(kClientAddressScript)) scripts.remove(old);
  scripts.insert(clientAddressScript(page.clientAddress));
  page_ = QUrl(toQString(page.address));
  shown_ = false;
  view_->webPage()->loadEntry(page_);
}

void CaptchaWebWidget::keyPressEvent(QKeyEvent* event) {
  onKeyPressed(event);
  QtWidget::keyPressEvent(event);
}

void CaptchaWebWidget::onKeyPressed(const QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) endAsClosed("the player pressed Escape");
}

// A reload, a hash change or a pushState stays on the page; only a document elsewhere leaves it.
void CaptchaWebWidget::onDocumentArrived(const QUrl& url) {
  if (isOwnPage(url)) {
    shown_ = true;
  } else if (shown_) {
    LOG_WARN("the captcha page left for {}", originOf(url));
    endAsClosed("its page has gone");
  }
}

// With the engine's error pages off, a document that never came leaves the page as it was.
void CaptchaWebWidget::onLoadFinished(bool ok) {
  if (!ok) LOG_INFO("a load in the captcha page failed; the page stays");
}

bool CaptchaWebWidget::isOwnPage(const QUrl& url) const {
  return url.matches(page_, QUrl::RemoveQuery | QUrl::RemoveFragment);
}

void CaptchaWebWidget::endAsClosed(const char* why) {
  if (finished_) return;
  LOG_INFO("the captcha ends as closed: {}", why);
  QTimer::singleShot(0, this, [this] { onSendMsgToNative(kResult, kClosed); });
}

void CaptchaWebWidget::onSendMsgToNative(const QString& msgType, const QString& msgBody) {
  if (finished_) return;
  finished_ = msgType == kResult;
  emit captchaResult(msgType, msgBody);
  if (finished_) close();
}

}  // namespace gsk::coreui
