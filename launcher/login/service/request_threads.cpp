#include "launcher/login/service/request_threads.h"

#include <utility>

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
  threads_.push_back(std::async(std::launch::async, std::move(run)));
}

}  // namespace gsk::launcher
