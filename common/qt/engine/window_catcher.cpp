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
 *  not open, so that it makes no page for one (see kSettling). A window that the player's own
 *  click opens is still asked for. */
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

/** One log line for each run of refusals. */
void refuse(QWebEnginePage* opener, long alive) {
  if (opener->property(kRefusing).toBool()) return;
  LOG_WARN("a page has {} windows open that have no address yet; refused its new ones", alive);
  opener->setProperty(kRefusing, true);
}

}  // namespace

long WindowCatcher::aliveOf(const QWebEnginePage* opener) {
  return std::ranges::count_if(opener->children(), [](QObject* child) {
    const auto* catcher = dynamic_cast<WindowCatcher*>(child);
    return catcher && !catcher->finished_;
  });
}

bool WindowCatcher::admits(QWebEnginePage* opener) {
  const long alive = aliveOf(opener);
  const bool admitted = alive < kMaxAlive;
  if (admitted) {
    opener->setProperty(kRefusing, false);
  } else {
    refuse(opener, alive);
  }
  return admitted;
}

WindowCatcher::WindowCatcher(QWebEnginePage* opener, std::chrono::milliseconds patience)
    : QuietPage(opener->profile(), opener) {
  QTimer::singleShot(patience, this, &WindowCatcher::finish);
  // From the last window it may have, so that no window the page opens by itself is refused
  // through a page of the engine's.
  if (const long alive = aliveOf(opener); alive >= kMaxAlive) {
    refuse(opener, alive);
    refuseInEngine(opener);
  }
}

void WindowCatcher::finish() {
  if (std::exchange(finished_, true)) return;
  admitInEngine(parent());
  const auto settled = std::chrono::ceil<std::chrono::milliseconds>(
      made_ + kSettling - std::chrono::steady_clock::now());
  QTimer::singleShot(std::max(settled, std::chrono::milliseconds(0)), this,
                     [this] { deleteLater(); });
}

}  // namespace gsk
