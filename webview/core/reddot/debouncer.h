#pragma once

#include <chrono>
#include <functional>

#include <QTimer>

namespace gsk::glasswing {

/** Runs a task once, an interval after the first trigger. Triggers in between are dropped, and so
 *  is the task if the debouncer goes first. For one thread, which runs an event loop. */
class Debouncer {
 public:
  Debouncer();

  /** Has no effect while a task is waiting. */
  void SetInterval(std::chrono::milliseconds interval);
  void Trigger(std::function<void()> task);

 private:
  QTimer timer_;
  std::function<void()> task_;
};

}  // namespace gsk::glasswing
