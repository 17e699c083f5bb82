#include "common/qt/engine/quiet_page.h"

#include <QAuthenticator>
#include <QColorDialog>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "common/base/crypto.h"
#include "common/base/log.h"

namespace gsk {
namespace {

// What the page base's script reports, after its mark, and of which document.
constexpr QStringView kLeaving = u"leaving";
constexpr QStringView kStaying = u"staying";
constexpr QStringView kPage = u" page";
constexpr QStringView kFrame = u" frame";

/** The origin alone: the rest of a page's address may carry what the log must not. */
QString originOf(const QUrl& url) {
  return url
      .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
      .toString();
}

void logAnswered(const char* question, const QUrl& url, const char* answer) {
  LOG_INFO("a page of {} asked for {}; {} without asking the player", originOf(url).toStdString(),
           question, answer);
}

}  // namespace

QuietPage::QuietPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent), mark_(QString::fromStdString(crypto::randomUuid())) {
  refuseDrags();
  watchLeaving();
  // An authenticator left as it is cancels the request.
  connect(this, &QWebEnginePage::authenticationRequired, this,
          [](const QUrl& url, QAuthenticator*) {
            logAnswered("a user name and password", url, "cancelled");
          });
  connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
          [](const QUrl& url, QAuthenticator*, const QString&) {
            logAnswered("a proxy's user name and password", url, "cancelled");
          });
  // A request left unanswered keeps the page's promise waiting for good.
  connect(this, &QWebEnginePage::featurePermissionRequested, this, &QuietPage::answerPermission);
}

bool QuietPage::grants(const QUrl&, Feature) const {
  return false;
}

void QuietPage::answerPermission(const QUrl& origin, Feature feature) {
  const bool granted = grants(origin, feature);
  if (!granted)
    logAnswered(feature == Notifications ? "notifications" : "a device", origin, "refused");
  setFeaturePermission(origin, feature, granted ? PermissionGrantedByUser : PermissionDeniedByUser);
}

void QuietPage::javaScriptAlert(const QUrl& origin, const QString&) {
  logAnswered("an alert", origin, "dismissed");
}

bool QuietPage::navigationRequested(const QUrl&, NavigationType, bool) {
  return true;
}

void QuietPage::consoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) {
}

// The question whether to leave comes after the document's report and before the navigation's
// request: a frame's request follows the question for that frame, and the page's those for the page
// and all its frames. A page may have its frames make requests while it is itself being left.
bool QuietPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  leavingFrames_ = 0;
  if (isMainFrame) leavingPage_ = 0;
  return navigationRequested(url, type, isMainFrame);
}

void QuietPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                         const QString& message, int line, const QString& source) {
  if (!message.startsWith(mark_)) return consoleMessage(level, message, line, source);
  QStringView report = QStringView(message).mid(mark_.size());
  const bool ofFrame = report.endsWith(kFrame);
  int& leaving = ofFrame ? leavingFrames_ : leavingPage_;
  report.chop((ofFrame ? kFrame : kPage).size());
  if (report == kLeaving) {
    ++leaving;
  } else if (report == kStaying && leaving > 0) {
    --leaving;
  }
}

// The engine puts its question whether to leave as a confirmation, in the application's language.
// It asks only once a frame has been sent a trusted beforeunload event, which the page's own script
// cannot send, and during which the engine shows none of the page's dialogs. A frame's report goes
// first: the page's stays until the page's own request.
bool QuietPage::javaScriptConfirm(const QUrl& origin, const QString&) {
  if (int& leaving = leavingFrames_ > 0 ? leavingFrames_ : leavingPage_; leaving > 0) {
    --leaving;
    return true;
  }
  logAnswered("a confirmation", origin, "answered no");
  return false;
}

bool QuietPage::javaScriptPrompt(const QUrl& origin, const QString&, const QString&, QString*) {
  logAnswered("a text", origin, "cancelled");
  return false;
}

QStringList QuietPage::chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) {
  logAnswered("files", url(), "chose none");
  return {};
}

// Cancelled in the page, before the engine hands the drag to the application.
void QuietPage::refuseDrags() {
  QWebEngineScript script;
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(true);
  script.setSourceCode("addEventListener('dragstart', event => event.preventDefault(), true);");
  scripts().insert(script);
}

// In a world of its own, whose console no page can replace. Its listener comes before the page's
// own, and its timer after the engine's question, if there is one. A frame removed while it is
// being left has no timer left to run, nor a question to come.
void QuietPage::watchLeaving() {
  QWebEngineScript script;
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(QString(R"((() => {
  const whose = window === top ? '%4' : '%5';
  let reports = 0;
  const stay = () => {
    for (; reports > 0; --reports) console.info('%1%3' + whose);
  };
  addEventListener('beforeunload', (event) => {
    if (!event.isTrusted) return;
    ++reports;
    console.info('%1%2' + whose);
    setTimeout(stay);
  }, true);
  addEventListener('pagehide', (event) => event.isTrusted && stay(), true);
})();)")
                           .arg(mark_, kLeaving.toString(), kStaying.toString(), kPage.toString(),
                                kFrame.toString()));
  scripts().insert(script);
}

void dismissEngineBox(QObject* child) {
  auto* chooser = qobject_cast<QColorDialog*>(child);
  if (!chooser) return;
  LOG_INFO("a page asked for a colour; dismissed without asking the player");
  // Polished on its way to the screen, which it must not reach, nor block the window below while
  // it waits to be dismissed once it has opened.
  chooser->setWindowModality(Qt::NonModal);
  chooser->setAttribute(Qt::WA_DontShowOnScreen);
  QTimer::singleShot(0, chooser, &QDialog::reject);
}

}  // namespace gsk
