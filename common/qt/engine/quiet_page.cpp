#include "common/qt/engine/quiet_page.h"

#include <QAuthenticator>
#include <QColorDialog>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "common/base/log.h"
#include "common/qt/qt_text.h"

namespace gsk {
namespace {

// The engine asks this with javaScriptConfirm when a page objects to being left.
constexpr char kLeavePagePrompt[] =
    "Are you sure you want to leave this page? Changes that you made may not be saved.";

/** The origin alone: the rest of a page's address may carry what the log must not. */
QString originOf(const QUrl& url) {
  return url
      .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
      .toString();
}

void logAnswered(const char* question, const QUrl& url, const char* answer) {
  LOG_INFO("a page of {} asked for {}; {} without asking the player", originOf(url), question,
           answer);
}

}  // namespace

QuietPage::QuietPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {
  refuseDrags();
  // An authenticator left as it is cancels the request.
  connect(this, &QWebEnginePage::authenticationRequired, this,
          [](const QUrl& url, QAuthenticator*) {
            logAnswered("a user name and password", url, "cancelled");
          });
  connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
          [](const QUrl& url, QAuthenticator*, const QString&) {
            logAnswered("a proxy's user name and password", url, "cancelled");
          });
}

void QuietPage::javaScriptAlert(const QUrl& origin, const QString&) {
  logAnswered("an alert", origin, "dismissed");
}

bool QuietPage::javaScriptConfirm(const QUrl& origin, const QString& message) {
  if (message == kLeavePagePrompt) return true;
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
