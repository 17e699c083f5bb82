#include "webview/windows/miniwebview/new_window.h"

#include <utility>

#include <QTimer>
#include <QWebEnginePage>

namespace gsk::glasswing {
namespace {

class NewWindowCatcher final : public QWebEnginePage {
 public:
  NewWindowCatcher(QWebEnginePage* opener, std::function<void(const QUrl&)> route)
      : QWebEnginePage(opener->profile(), opener), route_(std::move(route)) {}

 protected:
  // Refused here, so that an address that is good for one request is not used up.
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    // A script may open a blank window first and send it somewhere later.
    if (url.scheme() == "about") return true;
    if (isMainFrame && route_) {
      QTimer::singleShot(0, parent(),
                         [route = std::exchange(route_, nullptr), url] { route(url); });
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void(const QUrl&)> route_;
};

}  // namespace

QWebEnginePage* catchNewWindow(QWebEnginePage* opener, std::function<void(const QUrl&)> route) {
  return new NewWindowCatcher(opener, std::move(route));
}

}  // namespace gsk::glasswing
