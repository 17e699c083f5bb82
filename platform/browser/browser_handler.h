#pragma once

#include "common/qt/engine/quiet_page.h"
#include "platform/browser/page_call.h"
#include "platform/browser/page_channel.h"

namespace gsk::browser {

/** The page behind a browser control. It applies the browsing policy (no pop-up windows, script
 *  dialogs, downloads or console output, and at most 20 MiB of storage) and reports what the frames
 *  do. Its own signals are queued, so a receiver may run a modal loop. */
class BrowserHandler : public QuietPage {
  Q_OBJECT

 public:
  explicit BrowserHandler(QObject* parent);

 signals:
  void messageReceived(const gsk::browser::PageMessage& message);
  void newWindowRequested(const std::string& address);
  void loadEnded(gsk::browser::LoadEnd load);
  /** The main frame's document had loaded when the frame began to navigate elsewhere, before the
   *  engine had reported its load end. */
  void leftDocumentLoaded();
  void loadFailed();

 protected:
  bool navigationRequested(const QUrl& url, NavigationType, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType) override;
  void consoleMessage(JavaScriptConsoleMessageLevel, const QString& line, int,
                      const QString&) override;

 private:
  enum class Document { None, Arrived, Loaded };

  void onMainFrameNavigation();
  void onDocumentReport(const PageMessage& report);
  void onLoadFinished(bool succeeded);

  /** The main frame's document, since its latest navigation, whose load end is still to be
   *  reported. */
  Document pending_ = Document::None;
};

}  // namespace gsk::browser
