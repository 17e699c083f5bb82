#include "common/qt/web/web_page.h"

#include <QTimer>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>

#include "common/base/crypto.h"
#include "common/base/log.h"
#include "common/qt/engine/engine_profile.h"
#include "common/qt/qt_text.h"

namespace gsk {
namespace {

constexpr int kMaxCrashReloads = 3;

}  // namespace

WebPage::WebPage(QObject* parent) : WebPage(defaultEngineProfile(), parent) {}

WebPage::WebPage(QWebEngineProfile* profile, QObject* parent)
    : QuietPage(profile, parent), documentMark_(toQString(crypto::randomUuid())) {
  injectDocumentReport();
  connect(this, &WebPage::renderProcessTerminated, this, &WebPage::onRenderProcessTerminated);
}

void WebPage::loadEntry(const QUrl& url) {
  entryOrigin_.enter(url);
  crashReloads_ = 0;
  load(url);
}

bool WebPage::allowsPrivileged(std::string_view message) const {
  if (entryOrigin_.trusts(documentUrl_)) return true;
  LOG_WARN("refused {} from {}, which is not the entry origin", message,
           documentUrl_.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment));
  return false;
}

void WebPage::publish(const QString& name, QObject* object) {
  if (!webChannel()) setWebChannel(new QWebChannel(this));
  webChannel()->registerObject(name, object);
}

void WebPage::callFunction(std::string_view function, const std::vector<ScriptValue>& arguments) {
  if (const auto script = scriptCall(function, arguments)) runJavaScript(toQString(*script));
}

bool WebPage::allowsNavigation(const QUrl&, NavigationType, bool) {
  return true;
}

bool WebPage::navigationRequested(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (!allowsNavigation(url, type, isMainFrame)) return false;
  if (isMainFrame) entryOrigin_.noteRequest(url, type == NavigationTypeRedirect);
  return true;
}

bool WebPage::certificateError(const QWebEngineCertificateError&) {
  return false;
}

void WebPage::consoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                             const QString&) {
  // The page's own lines are dropped: Qt would print them on the game's standard error.
  if (!message.startsWith(documentMark_)) return;
  documentUrl_ = QUrl(message.mid(documentMark_.size()));
  entryOrigin_.noteDocument(documentUrl_);
  emit documentArrived(documentUrl_);
}

// The engine has no signal for a committed document, so a script out of the page's reach tells.
void WebPage::injectDocumentReport() {
  QWebEngineScript script;
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(QString("console.info('%1' + location.href);").arg(documentMark_));
  scripts().insert(script);
}

bool WebPage::grants(const QUrl& origin, Feature feature) const {
  return feature != Notifications && entryOrigin_.trusts(origin);
}

void WebPage::onRenderProcessTerminated(RenderProcessTerminationStatus status, int exitCode) {
  // A renderer that the system killed, for want of memory say, leaves the page as blank as a crash.
  if (status == NormalTerminationStatus) return;
  if (crashReloads_ == kMaxCrashReloads) {
    LOG_ERROR("the renderer keeps crashing (exit code {}); giving up", exitCode);
    emit crashed();
    return;
  }
  ++crashReloads_;
  LOG_WARN("the renderer crashed (exit code {}); reloading", exitCode);
  QTimer::singleShot(0, this, [this] { triggerAction(Reload); });
}

void addUserAgentToken(const QString& token) {
  QWebEngineProfile* profile = defaultEngineProfile();
  const QString agent = profile->httpUserAgent();
  if (!agent.contains(token)) profile->setHttpUserAgent(agent + ' ' + token);
}

}  // namespace gsk
