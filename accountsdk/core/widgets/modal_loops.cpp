#include "accountsdk/core/widgets/modal_loops.h"

#include <QWidget>

#include "common/base/immortal.h"
#include "common/qt/widgets/qt_widget.h"
#include "platform/overlay/trellis.h"

namespace gsk::zksdk {

ModalLoops& ModalLoops::instance() {
  static Immortal<ModalLoops> loops;
  return *loops;
}

void ModalLoops::runUntilClosed(QWidget* window) {
  if (!driver_.run) driver_ = {startRunMainWnd_Trellis, stopRunMainWnd_Trellis};
  Loop loop{window};
  loops_.push_back(&loop);
  QObject context;
  QObject::connect(window, &QObject::destroyed, &context, [this, &loop] { end(&loop); });
  if (auto* widget = qobject_cast<QtWidget*>(window)) {
    QObject::connect(widget, &QtWidget::closeWidget, &context, [this, &loop] { end(&loop); });
  }

  driver_.run();

  std::erase(loops_, &loop);
  // One that ended while this loop ran is still waiting for its own loop to stop.
  if (!loops_.empty() && loops_.back()->over) driver_.stop();
}

void ModalLoops::end(Loop* loop) {
  if (std::exchange(loop->over, true)) return;
  if (!loops_.empty() && loops_.back() == loop) driver_.stop();
}

}  // namespace gsk::zksdk
