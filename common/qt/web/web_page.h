#pragma once

#include <string_view>
#include <vector>

#include "common/base/script_call.h"
#include "common/qt/engine/quiet_page.h"
#include "common/qt/web/entry_origin.h"

namespace gsk {

/** The base of every page of the Qt libraries. It knows whom to trust, grants devices to nobody
 *  else, never ignores a certificate error, asks the player nothing and reloads after a crash of
 *  the renderer. */
class WebPage : public QuietPage {
  Q_OBJECT

 public:
  /** On the default profile. */
  explicit WebPage(QObject* parent = nullptr);
  WebPage(QWebEngineProfile* profile, QObject* parent);

  /** Loads an address that the kit chose, which makes it the entry origin. A preload, or an
   *  address that a page chose, goes through load(). */
  void loadEntry(const QUrl& url);

  /** Whether the document now in the main frame is from the entry origin. If not, logs that the
   *  named message is refused. Ask before honouring a privileged message. */
  bool allowsPrivileged(std::string_view message) const;

  /** Offers the object to the page's scripts on the web channel. It stays its parent's. */
  void publish(const QString& name, QObject* object);

  /** Calls a function of the page, if its name is a dotted identifier. */
  void callFunction(std::string_view function, const std::vector<ScriptValue>& arguments = {});

 signals:
  /** The main frame has a new document, also one that came with an HTTP error status. */
  void documentArrived(const QUrl& url);
  /** The renderer has crashed too often and is not started again. */
  void crashed();

 protected:
  /** A subclass's link policy. By default every navigation goes ahead. */
  virtual bool allowsNavigation(const QUrl& url, NavigationType type, bool isMainFrame);

  bool navigationRequested(const QUrl& url, NavigationType type, bool isMainFrame) final;
  /** The devices, for the entry origin alone. */
  bool grants(const QUrl& origin, Feature feature) const final;
  bool certificateError(const QWebEngineCertificateError& error) override;
  /** An override passes on the messages that are not its own. */
  void consoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                      const QString& source) override;

 private:
  void injectDocumentReport();
  void onRenderProcessTerminated(RenderProcessTerminationStatus status, int exitCode);

  /** Begins the console line that reports a document. No page can know it. */
  const QString documentMark_;
  EntryOrigin entryOrigin_;
  // Not url(), which names a load that is still under way while the old document lives on.
  QUrl documentUrl_;
  int crashReloads_ = 0;
};

/** Appends a blank and the token to the default profile's user agent, unless it is there. The
 *  libraries in a process share that profile. */
void addUserAgentToken(const QString& token);

}  // namespace gsk
