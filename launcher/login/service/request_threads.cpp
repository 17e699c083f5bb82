#include "launcher/login/service/request_threads.h"

#include <system_error>
#include <utility>

#include "common/base/log.h"

namespace gsk::launcher {
namespace {

bool hasEnded(const std::future<void>& thread) {
  return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

void RequestThreads::cancel() {
  stop_.request_stop();
  stop_ = {};
}

void RequestThreads::launch(std::function<Delivery(const std::stop_token&)> work) {
  threads_.remove_if(hasEnded);
  auto run = [receiver = &receiver_, work = std::move(work), stop = stop_.get_token()]() mutable {
    // Taken out of the task, or what the work holds would live as long as the future.
    auto deliverUnlessStopped = [stop, deliver = std::exchange(work, nullptr)(stop)] {
      if (!stop.stop_requested()) deliver();
    };
    QMetaObject::invokeMethod(receiver, std::move(deliverUnlessStopped), Qt::QueuedConnection);
  };
  try {
    threads_.push_back(std::async(std::launch::async, run));
  } catch (const std::system_error& error) {
    // The window still gets its answer, though the UI thread waits for it.
    LOG_WARN("no thread for an exchange, which runs on the UI thread: {}", error.what());
    QMetaObject::invokeMethod(&receiver_, std::move(run), Qt::QueuedConnection);
  }
}

}  // namespace gsk::launcher
