#include "coreui/captcha/captcha_web_widget.h"

#include <QGridLayout>
#include <QWebEngineScriptCollection>

#include "common/qt/account/account_web_view.h"
#include "common/qt/qt_text.h"
#include "common/qt/skin/form.h"

namespace gsk::coreui {
namespace {

constexpr char kResult[] = "web_captcha_result";

QWebEngineScript clientAddressScript(const std::string& address) {
  QWebEngineScript script;
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setSourceCode(toQString("window.captchaClientUrl = " + ScriptValue(address).source()));
  return script;
}

}  // namespace

CaptchaWebWidget::CaptchaWebWidget(const CaptchaPage& page) {
  setObjectName("CaptchaWebWidget");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* view = new AccountWebView(this);
  tightLayout<QGridLayout>(this)->addWidget(view);
  connect(view, &AccountWebView::sendMsgToNative, this, &CaptchaWebWidget::onSendMsgToNative);
  // The page holds the only close button, so without it the player would be shut out of the game.
  connect(view->webPage(), &WebPage::crashed, this,
          [this] { onSendMsgToNative(kResult, R"({"result":2})"); });

  view->page()->setBackgroundColor(Qt::transparent);
  view->page()->scripts().insert(clientAddressScript(page.clientAddress));
  view->webPage()->loadEntry(QUrl(toQString(page.address)));
}

void CaptchaWebWidget::onSendMsgToNative(const QString& msgType, const QString& msgBody) {
  if (finished_) return;
  finished_ = msgType == kResult;
  emit captchaResult(msgType, msgBody);
  if (finished_) close();
}

}  // namespace gsk::coreui
