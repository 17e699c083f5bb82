#pragma once

#include <string>

#include <QPointer>
#include <QWidget>

#include "platform/browser/js_bridge.h"
#include "platform/browser/page_call.h"

class QKeyEvent;
class QWebEngineView;

namespace gsk::browser {

class BrowserHandler;
struct PageMessage;

/** One embedded browser, without a context menu or browser shortcuts. Ctrl+Alt+R reloads and
 *  Ctrl+Shift+Alt+T opens the developer tools. UI thread. */
class CefControlBase : public QWidget {
  Q_OBJECT

 public:
  ~CefControlBase() override;

  void LoadURL(const std::string& address);
  void GoBack();
  void GoForward();
  /** Reloads past the cache, or tries again what never arrived. */
  void Refresh();
  std::string GetMainFrameURL() const;
  void RunScript(const std::string& script);
  /** Runs it only if the main frame shows this origin at the moment it runs. */
  void RunScriptInOrigin(const std::string& origin, const std::string& script);

  void OpenDevToolsWindow();
  CefJSBridge& bridge() { return bridge_; }

 signals:
  void pageCalled(const gsk::browser::PageCallMessage& call);
  /** No window is opened, and the page stays. */
  void newWindowRequested(const std::string& address);
  void loadEnded(gsk::browser::LoadEnd load);
  /** The main frame got no document, as when the server cannot be reached. */
  void loadFailed();
  void addressChanged(const std::string& address);
  void titleChanged(const std::string& title);

 protected:
  explicit CefControlBase(QWidget* parent);

  BrowserHandler& handler() { return *handler_; }
  virtual void onMessage(const PageMessage& message) = 0;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool OnPreKeyEvent(const QKeyEvent& key);

  QWebEngineView* view_;
  BrowserHandler* handler_;
  CefJSBridge bridge_;
  QPointer<QWebEngineView> devTools_;
  /** What LoadURL asked for, until a document has loaded. */
  std::string awaitedAddress_;
};

/** The browser of the launcher's dialogs: pages call the functions on their window object. */
class CefNativeControl : public CefControlBase {
  Q_OBJECT

 public:
  explicit CefNativeControl(QWidget* parent = nullptr) : CefControlBase(parent) {}

 protected:
  void onMessage(const PageMessage& message) override;
};

}  // namespace gsk::browser
