#include "common/base/tick_queue.h"

namespace gsk {

void TickQueue::post(std::function<void()> task) {
  const std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
  pending_ = true;
}

void TickQueue::run() {
  while (pending_) {
    if (const auto task = take()) task();
  }
}

std::function<void()> TickQueue::take() {
  const std::lock_guard lock(mutex_);
  if (tasks_.empty()) return {};
  std::function<void()> task = std::move(tasks_.front());
  tasks_.pop_front();
  pending_ = !tasks_.empty();
  return task;
}

}  // namespace gsk
