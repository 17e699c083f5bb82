#include "platform/browser/browser_handler.h"

#include <utility>

#include <QTimer>
#include <QWebEngineQuotaRequest>

#include "common/qt/engine/window_catcher.h"
#include "platform/browser/cef_manager.h"

namespace gsk::browser {
namespace {

constexpr qint64 kStorageQuota = 20 * 1024 * 1024;

/** Stands in for a pop-up window just long enough to learn its address. */
class PopupCatcher : public WindowCatcher {
 public:
  explicit PopupCatcher(BrowserHandler* opener) : WindowCatcher(opener), opener_(opener) {}

 protected:
  bool navigationRequested(const QUrl& url, NavigationType, bool) override {
    if (url.isEmpty() || url.scheme() == "about" || finished()) return false;
    finish();
    QTimer::singleShot(0, opener_, [opener = opener_, address = url.toEncoded().toStdString()] {
      emit opener->newWindowRequested(address);
    });
    return false;
  }

 private:
  BrowserHandler* opener_;
};

}  // namespace

BrowserHandler::BrowserHandler(QObject* parent)
    : QuietPage(&CefManager::GetInstance().profile(), parent) {
  connect(this, &QWebEnginePage::loadFinished, this, &BrowserHandler::onLoadFinished,
          Qt::QueuedConnection);
  connect(this, &QWebEnginePage::quotaRequested, [](QWebEngineQuotaRequest request) {
    request.requestedSize() <= kStorageQuota ? request.accept() : request.reject();
  });
}

bool BrowserHandler::navigationRequested(const QUrl& url, NavigationType, bool isMainFrame) {
  const bool withinDocument = url.hasFragment() && url.adjusted(QUrl::RemoveFragment) ==
                                                       this->url().adjusted(QUrl::RemoveFragment);
  // Behind the reports of the frames that have already arrived.
  if (isMainFrame && !withinDocument)
    QTimer::singleShot(0, this, [this] { onMainFrameNavigation(); });
  return true;
}

QWebEnginePage* BrowserHandler::createWindow(WebWindowType) {
  return WindowCatcher::admits(this) ? new PopupCatcher(this) : nullptr;
}

void BrowserHandler::consoleMessage(JavaScriptConsoleMessageLevel, const QString& line, int,
                                    const QString&) {
  auto message = readPageMessage(line);
  if (!message) return;
  QTimer::singleShot(0, this, [this, message = std::move(*message)] {
    if (!message.fromPage) return onDocumentReport(message);
    emit messageReceived(message);
  });
}

// A load that starts before the engine has finished the last one shares its end with it, which then
// tells only how the later went. A document that has loaded by then is done; one still loading has
// been abandoned.
void BrowserHandler::onMainFrameNavigation() {
  if (std::exchange(pending_, Document::None) == Document::Loaded) emit leftDocumentLoaded();
}

// A document that was left while loading may still finish, but is no longer the one awaited.
void BrowserHandler::onDocumentReport(const PageMessage& report) {
  const bool loaded = report.name == kDocumentLoaded;
  if (report.mainFrame) {
    if (!loaded) {
      pending_ = Document::Arrived;
    } else if (pending_ == Document::Arrived) {
      pending_ = Document::Loaded;
    }
  } else if (loaded) {
    emit loadEnded({.mainFrame = false});
  }
}

// The engine says only yes or no, also for a change of fragment and for a load that another one
// replaced. What the document itself reported tells these from an error status and from no answer.
void BrowserHandler::onLoadFinished(bool succeeded) {
  if (pending_ == Document::Loaded || (succeeded && pending_ == Document::Arrived)) {
    pending_ = Document::None;
    emit loadEnded({.httpError = !succeeded});
  } else if (!succeeded && pending_ == Document::None) {
    emit loadFailed();
  }
}

}  // namespace gsk::browser
