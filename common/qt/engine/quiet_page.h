#pragma once

#include <QString>
#include <QWebEnginePage>

class QObject;

namespace gsk {

/** A page that asks the player nothing. The engine answers a page's alert, confirm and prompt,
 *  its file choosers and its sign-in requests with boxes of their own, each in a nested event loop
 *  inside the engine's call; a window closed meanwhile would be destroyed under that call, and a
 *  box of its own may sit behind a full-screen game. So each is answered at once as a player who
 *  dismissed it would answer, with a log line. A page cannot hold the player by objecting to being
 *  left, nor start a drag, which runs the same kind of loop. A device or notifications that a page
 *  asks for are refused at once, unless a subclass grants them, so that the page's promise
 *  settles. */
class QuietPage : public QWebEnginePage {
 public:
  QuietPage(QWebEngineProfile* profile, QObject* parent);

 protected:
  /** A subclass's navigation policy. By default every navigation goes ahead. */
  virtual bool navigationRequested(const QUrl& url, NavigationType type, bool isMainFrame);
  /** Whether the page may use the feature without asking the player. By default none. */
  virtual bool grants(const QUrl& origin, Feature feature) const;
  /** The console lines that are not the page base's own. By default they are dropped: Qt would
   *  print them on the game's standard error. */
  virtual void consoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                              const QString& source);

  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) final;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int line, const QString& source) final;
  void javaScriptAlert(const QUrl& origin, const QString& message) override;
  /** False, but true for the engine's own question whether to leave the page, so that leaving
   *  goes ahead. */
  bool javaScriptConfirm(const QUrl& origin, const QString& message) override;
  bool javaScriptPrompt(const QUrl& origin, const QString& message, const QString& defaultValue,
                        QString* result) override;
  QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                          const QStringList& acceptedMimeTypes) override;

 private:
  void refuseDrags();
  void watchLeaving();
  void answerPermission(const QUrl& origin, Feature feature);

  /** Begins the console lines of the page base's own script. No page can know it. */
  const QString mark_;
  /** The documents being left, the page's own and its frames', for each of which the engine may
   *  ask whether to go ahead. */
  int leavingPage_ = 0;
  int leavingFrames_ = 0;
};

/** Dismisses, with nothing chosen, a box that the engine opened for a page without asking the page
 *  (a colour chooser). A web view calls it for each child that it polishes. */
void dismissEngineBox(QObject* child);

}  // namespace gsk
