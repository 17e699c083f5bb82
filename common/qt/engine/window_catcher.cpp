#include "common/qt/engine/window_catcher.h"

#include <algorithm>
#include <utility>

#include <QTimer>
#include <QVariant>
#include <QWebEngineSettings>

#include "common/base/log.h"

namespace gsk {
namespace {

// Set on an opener while its windows are refused.
constexpr char kRefusing[] = "gskRefusingWindows";
// Set on an opener while the engine refuses its windows for it.
constexpr char kEngineRefusing[] = "gskEngineRefusingWindows";

/** Has the engine refuse the opener's further windows itself, as it does a pop-up that a page may
 *  not open, so that it makes no page for one. A page that the engine has made for a window is
 *  made ready for drawing on another thread, and one destroyed at once, as a refused window's is,
 *  can be destroyed under that: the engine then writes to memory it has freed. A window that the
 *  player's own click opens is still asked for. */
void refuseInEngine(QWebEnginePage* opener) {
  QWebEngineSettings* settings = opener->settings();
  if (!settings->testAttribute(QWebEngineSettings::JavascriptCanOpenWindows)) return;
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  opener->setProperty(kEngineRefusing, true);
}

void admitInEngine(QObject* opener) {
  auto* page = qobject_cast<QWebEnginePage*>(opener);
  if (!page || !page->property(kEngineRefusing).toBool()) return;
  page->setProperty(kEngineRefusing, false);
  page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
}

}  // namespace

bool WindowCatcher::admits(QWebEnginePage* opener) {
  const QObjectList& children = opener->children();
  const auto alive = std::ranges::count_if(children, [](QObject* child) {
    const auto* catcher = dynamic_cast<WindowCatcher*>(child);
    return catcher && !catcher->finished_;
  });
  const bool admitted = alive < kMaxAlive;
  if (!admitted && !opener->property(kRefusing).toBool()) {
    LOG_WARN("a page has {} windows open that have no address yet; refused its new ones", alive);
  }
  if (!admitted) refuseInEngine(opener);
  opener->setProperty(kRefusing, !admitted);
  return admitted;
}

WindowCatcher::WindowCatcher(QWebEnginePage* opener, std::chrono::milliseconds patience)
    : QuietPage(opener->profile(), opener) {
  QTimer::singleShot(patience, this, &WindowCatcher::finish);
}

void WindowCatcher::finish() {
  if (!std::exchange(finished_, true)) admitInEngine(parent());
  deleteLater();
}

}  // namespace gsk
