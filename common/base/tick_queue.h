#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

namespace gsk {

/** Tasks that wait for the game's next tick. */
class TickQueue {
 public:
  /** Any thread. */
  void post(std::function<void()> task);

  /** Runs every task on the calling thread, oldest first and outside the lock, also those posted
   *  meanwhile. With nothing to run it costs one atomic read. */
  void run();

 private:
  std::function<void()> take();

  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
  std::atomic<bool> pending_ = false;
};

}  // namespace gsk
