#include "accountsdk/core/widgets/modal_loops.h"

#include <QWidget>

#include "accountsdk/core/widgets/zk_overlay.h"
#include "common/base/immortal.h"
#include "common/qt/widgets/qt_widget.h"

namespace gsk::zksdk {

ModalLoops& ModalLoops::instance() {
  static Immortal<ModalLoops> loops;
  return *loops;
}

void ModalLoops::runUntilClosed(QWidget* window) {
  Loop loop{window};
  loops_.push_back(&loop);
  QObject context;
  QObject::connect(window, &QObject::destroyed, &context, [this, &loop] { end(&loop); });
  if (auto* widget = qobject_cast<QtWidget*>(window)) {
    QObject::connect(widget, &QtWidget::closeWidget, &context, [this, &loop] { end(&loop); });
  }

  zkOverlay().runLoop();

  const bool closed = std::exchange(loop.over, true);
  std::erase(loops_, &loop);
  // The overlay's end hides the window without closing it; it would stay open, and alive, for good.
  if (!closed && loop.window && loop.window->isHidden()) loop.window->close();
  // One that ended while this loop ran is still waiting for its own loop to stop.
  if (!loops_.empty() && loops_.back()->over) zkOverlay().stopLoop();
}

void ModalLoops::end(Loop* loop) {
  if (std::exchange(loop->over, true)) return;
  if (!loops_.empty() && loops_.back() == loop) zkOverlay().stopLoop();
}

}  // namespace gsk::zksdk
