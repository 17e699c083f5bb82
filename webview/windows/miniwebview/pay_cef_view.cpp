#include "webview/windows/miniwebview/pay_cef_view.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "common/base/crypto.h"
#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/qt/engine/engine_profile.h"
#include "common/qt/qt_text.h"
#include "webview/windows/miniwebview/new_window.h"

namespace gsk::glasswing {
namespace {

// The engine tells nothing of sub-frames, and no event tells of a pushState.
constexpr char kFrameAddressScript[] = R"(
  if (window !== top) {
    let reported;
    const report = () => {
      if (location.href !== reported) console.info('%1' + (reported = location.href));
    };
    report();
    setInterval(report, 200);
  })";

// The engine ignores close() in a window that no script opened, once it has a history.
constexpr char kCloseScript[] = "window.close = console.info.bind(console, '%1');";

QWebEngineProfile* payProfile() {
  static Immortal<QPointer<QWebEngineProfile>> profile;
  if (!*profile) *profile = new QWebEngineProfile(QCoreApplication::instance());
  (*profile)->setHttpAcceptLanguage(defaultEngineProfile()->httpAcceptLanguage());
  return *profile;
}

bool isWeb(const QUrl& url) {
  return url.scheme() == "http" || url.scheme() == "https";
}

bool isForAnotherProgram(const QUrl& url) {
  return !isWeb(url) &&
         !QStringList{"about", "blob", "data", "file", "javascript", "qrc"}.contains(url.scheme());
}

}  // namespace

class PayCefView::Page final : public WebPage {
 public:
  explicit Page(PayCefView* view) : WebPage(payProfile(), view), view_(view) {
    inject(QString(kFrameAddressScript).arg(addressMark_), QWebEngineScript::ApplicationWorld,
           true);
    inject(QString(kCloseScript).arg(closeMark_), QWebEngineScript::MainWorld, false);
    connect(this, &Page::documentArrived, this, [this] { unreached_.clear(); });
    connect(this, &Page::loadFinished, this, [this](bool ok) {
      // A return address need not exist.
      if (!ok && !unreached_.isEmpty()) view_->reportAddress(unreached_);
    });
  }

 protected:
  bool allowsNavigation(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (isForAnotherProgram(url)) {
      view_->reportAddress(url);
      return false;
    }
    if (isMainFrame) unreached_ = url;
    return true;
  }

  QWebEnginePage* createWindow(WebWindowType) override {
    return catchNewWindow(this, [view = view_](const QUrl& url) {
      if (isWeb(url)) return emit view->newBrowserTriggered(url);
      LOG_WARN("refused a new window for the scheme {}", url.scheme());
    });
  }

  void consoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                      const QString& source) override {
    if (message.startsWith(addressMark_)) {
      view_->reportAddress(QUrl(message.mid(addressMark_.size())));
    } else if (message.startsWith(closeMark_)) {
      QTimer::singleShot(0, view_, &PayCefView::closeFromWeb);
    } else {
      WebPage::consoleMessage(level, message, line, source);
    }
  }

 private:
  void inject(const QString& source, QWebEngineScript::ScriptWorldId world, bool subFrames) {
    QWebEngineScript script;
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(world);
    script.setRunsOnSubFrames(subFrames);
    script.setSourceCode(source);
    scripts().insert(script);
  }

  PayCefView* const view_;
  // These begin the console lines of the two scripts. No page can know them.
  const QString addressMark_ = toQString(crypto::randomUuid());
  const QString closeMark_ = toQString(crypto::randomUuid());
  /** What the main frame has asked for and not yet got. */
  QUrl unreached_;
};

PayCefView::PayCefView(QWidget* parent) : WebView(parent) {
  setWebPage(new Page(this));
  page()->setBackgroundColor(Qt::white);
  setAcceptDrops(false);
  // Only so does the page get to see, and refuse, an address that no gesture led to.
  settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
  connect(this, &PayCefView::urlChanged, this, &PayCefView::reportAddress);
  connect(page(), &QWebEnginePage::windowCloseRequested, this, &PayCefView::closeFromWeb,
          Qt::QueuedConnection);
}

void PayCefView::navigateToString(const QString& html) {
  showsText_ = true;
  setHtml(html);
}

void PayCefView::reportAddress(const QUrl& url) {
  if (url.isEmpty() || (showsText_ && url.scheme() == "data")) return;
  QTimer::singleShot(0, this,
                     [this, url] { emit addressChanged(url.toString(QUrl::FullyEncoded)); });
}

}  // namespace gsk::glasswing
