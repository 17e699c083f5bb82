#include "webview/windows/miniwebview/new_window.h"

#include <utility>

#include <QTimer>

#include "common/qt/engine/window_catcher.h"

namespace gsk::glasswing {
namespace {

// Until it has an address the opener can script it, so it asks the player nothing either.
class NewWindowCatcher final : public WindowCatcher {
 public:
  NewWindowCatcher(QWebEnginePage* opener, std::function<void(const QUrl&)> route)
      : WindowCatcher(opener), route_(std::move(route)) {}

 protected:
  // Refused here, so that an address that is good for one request is not used up.
  bool navigationRequested(const QUrl& url, NavigationType, bool isMainFrame) override {
    // A script may open a blank window first and send it somewhere later.
    if (url.scheme() == "about") return true;
    if (isMainFrame && route_) {
      QTimer::singleShot(0, parent(),
                         [route = std::exchange(route_, nullptr), url] { route(url); });
      finish();
    }
    return false;
  }

 private:
  std::function<void(const QUrl&)> route_;
};

}  // namespace

QWebEnginePage* catchNewWindow(QWebEnginePage* opener, std::function<void(const QUrl&)> route) {
  if (!WindowCatcher::admits(opener)) return nullptr;
  return new NewWindowCatcher(opener, std::move(route));
}

}  // namespace gsk::glasswing
