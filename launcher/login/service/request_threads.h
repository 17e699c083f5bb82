#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <stop_token>
#include <thread>

#include <QObject>

namespace gsk::launcher {

/** Runs a window's exchanges, each on a thread of its own. The work owns copies of all it needs,
 *  and its value comes back to the UI thread unless the window has lost interest. UI thread. */
class RequestThreads {
 public:
  RequestThreads() = default;
  RequestThreads(const RequestThreads&) = delete;
  /** Cancels, which ends a transfer at once, and waits for the threads. */
  ~RequestThreads() { cancel(); }

  /** Calls `work(stop_token)` there and then `done(value)` here. */
  template <class Work, class Done>
  void start(Work work, Done done) {
    launch([work = std::move(work), done = std::move(done)](const std::stop_token& stop) {
      return [value = work(stop), done] { done(value); };
    });
  }

  /** Stops the work under way and drops its values. */
  void cancel();

 private:
  using Delivery = std::function<void()>;

  void launch(std::function<Delivery(const std::stop_token&)> work);

  struct Exchange {
    std::shared_ptr<const std::atomic<bool>> ended;
    std::jthread thread;
  };

  QObject receiver_;
  std::stop_source stop_;
  std::list<Exchange> threads_;
};

}  // namespace gsk::launcher
