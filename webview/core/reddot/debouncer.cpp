#include "webview/core/reddot/debouncer.h"

#include "common/base/guarded.h"

namespace gsk::glasswing {

Debouncer::Debouncer() {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.callOnTimeout([this] {
    guarded(task_);
    task_ = nullptr;
  });
}

void Debouncer::SetInterval(std::chrono::milliseconds interval) {
  if (!task_) timer_.setInterval(interval);
}

void Debouncer::Trigger(std::function<void()> task) {
  if (task_) return;
  task_ = std::move(task);
  timer_.start();
}

}  // namespace gsk::glasswing
