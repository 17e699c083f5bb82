// The least a Qt program does to show a page. For each of two views in turn it prints the seconds
// from creating the view until the page's first script has run. With "software" after the address
// it draws as Castellan does, leaving the graphics card to the game.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QWebEngineView>

#include "platform/os/desktop.h"

namespace {

class Page final : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

  QEventLoop untilScript;

 private:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                const QString&) override {
    untilScript.quit();
  }
};

double secondsToFirstScript(const QUrl& address) {
  QElapsedTimer timer;
  timer.start();
  QWebEngineView view;
  auto* page = new Page(&view);
  view.setPage(page);
  view.resize(1280, 800);
  view.load(address);
  view.show();
  page->untilScript.exec();
  return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

}  // namespace

int main(int count, char** arguments) {
  std::vector<std::string> switches = gsk::os::browserEngineSwitches();
  if (count > 2 && std::string_view(arguments[2]) == "software") {
    // As Castellan does: the flags replace the application's arguments for the engine.
    std::string flags = "--disable-gpu --disable-gpu-compositing";
    for (const std::string& each : switches) flags += " " + each;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str());
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    qputenv("QT_QUICK_BACKEND", "software");
  }
  std::vector<char*> withSwitches(arguments, arguments + count);
  for (std::string& each : switches) withSwitches.push_back(each.data());
  int withCount = static_cast<int>(withSwitches.size());
  withSwitches.push_back(nullptr);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  const QApplication application(withCount, withSwitches.data());
  QApplication::setQuitOnLastWindowClosed(false);
  for (int view = 0; view < 2; ++view) {
    std::printf("%f\n", secondsToFirstScript(QUrl(QApplication::arguments().value(1))));
  }
}
