#include "common/qt/engine/window_catcher.h"

#include <algorithm>

#include <QTimer>
#include <QVariant>

#include "common/base/log.h"

namespace gsk {
namespace {

// Set on an opener while its windows are refused.
constexpr char kRefusing[] = "gskRefusingWindows";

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
  opener->setProperty(kRefusing, !admitted);
  return admitted;
}

WindowCatcher::WindowCatcher(QWebEnginePage* opener, std::chrono::milliseconds patience)
    : QuietPage(opener->profile(), opener) {
  QTimer::singleShot(patience, this, &WindowCatcher::finish);
}

void WindowCatcher::finish() {
  finished_ = true;
  deleteLater();
}

}  // namespace gsk
