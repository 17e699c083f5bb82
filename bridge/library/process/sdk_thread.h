#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace gsk::tendril {

/** One thread that runs posted tasks in order. Nothing ever waits for it, so a task may block for
 *  as long as the game runs. Any thread. */
class N7SDKThread {
 public:
  N7SDKThread() = default;
  N7SDKThread(const N7SDKThread&) = delete;
  ~N7SDKThread() { stop(); }

  /** Starts the thread unless it was started or stopped before. False if it could not start
   *  (the user's processes are at their limit): then it stops for good. */
  bool start();
  /** A task posted before start waits for it. */
  void post(std::function<void()> task);
  /** Lets the running task finish and runs no other, for good. */
  void stop();

 private:
  enum class State { Created, Running, Stopped };

  struct Shared {
    std::mutex mutex;
    std::condition_variable wakeup;
    std::deque<std::function<void()>> tasks;
    State state = State::Created;
  };

  static void run(const std::shared_ptr<Shared>& shared);

  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace gsk::tendril
