#include "webview/windows/page/qt_web_view.h"

#include <QWebEngineScriptCollection>

#include "webview/core/sdk_env.h"
#include "webview/windows/web_profile.h"

namespace gsk::glasswing {
namespace {

class QtWebPage : public WebPage {
 public:
  using WebPage::WebPage;

 protected:
  bool allowsNavigation(const QUrl&, NavigationType type, bool) override {
    return type != NavigationTypeLinkClicked;
  }
};

QWebEngineScript assetsPortScript() {
  constexpr char kSource[] = R"(
        window.GWING = window.GWING || {};
        window.GWING.ENV = window.GWING.ENV || {};
        window.GWING.ENV.assetsPort=%1;
    )";
  QWebEngineScript script;
  script.setSourceCode(QString(kSource).arg(SdkEnv::instance().GetAssetsPort()));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(true);
  return script;
}

}  // namespace

QtWebView::QtWebView(QWidget* parent) : WebView(parent) {
  prepareWebProfile();
  setWebPage(new QtWebPage(this));
  page()->setBackgroundColor(Qt::transparent);
  page()->scripts().insert(assetsPortScript());
}

}  // namespace gsk::glasswing
