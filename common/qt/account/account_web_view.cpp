#include "common/qt/account/account_web_view.h"

#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "common/base/log.h"
#include "common/qt/engine/engine_profile.h"
#include "common/qt/qt_text.h"

namespace gsk {

AccountWebView::AccountWebView(QWidget* parent, QWebEngineProfile* profile) : WebView(parent) {
  setObjectName("webEngineView");
  auto* page = profile ? new WebPage(profile, this) : new WebPage(this);
  auto* bridge = new VoVoZarede(std::bind_front(&AccountWebView::onSendMsgToNative, this), page);
  page->publish("VoVoZarede", bridge);
  setWebPage(page);
  connect(this, &AccountWebView::sendMsgToWeb, bridge, &VoVoZarede::SendMsgToWeb);
}

void AccountWebView::onSendMsgToNative(const QString& msgType, const QString& msgBody) {
  LOG_INFO("msgType:{}", msgType);
  if (!webPage()->allowsPrivileged(msgType.toStdString())) return;
  QTimer::singleShot(0, this, [=, this] { emit sendMsgToNative(msgType, msgBody); });
}

void setAccountWebDefaults() {
  // Placed before the settings make the profile.
  QWebEngineProfile* profile = defaultEngineProfile();
  QWebEngineSettings::defaultSettings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  // The pages' addresses carry the player's token, which a disk cache would write down with them.
  profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  addUserAgentToken("PC/WIN/ZKSDK");
}

}  // namespace gsk
