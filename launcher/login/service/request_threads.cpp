#include "launcher/login/service/request_threads.h"

#include <utility>

#include "common/base/guarded.h"
#include "common/base/log.h"
#include "platform/os/thread.h"

namespace gsk::launcher {

void RequestThreads::cancel() {
  stop_.request_stop();
  stop_ = {};
}

void RequestThreads::launch(std::function<Delivery(const std::stop_token&)> work) {
  threads_.remove_if([](const Exchange& exchange) { return exchange.ended->load(); });
  auto run = [receiver = &receiver_, work = std::move(work), stop = stop_.get_token()]() mutable {
    // Taken out of the task, or what the work holds would live as long as the thread's list entry.
    auto deliverUnlessStopped = [stop, deliver = std::exchange(work, nullptr)(stop)] {
      if (!stop.stop_requested()) deliver();
    };
    QMetaObject::invokeMethod(receiver, std::move(deliverUnlessStopped), Qt::QueuedConnection);
  };
  const auto ended = std::make_shared<std::atomic<bool>>(false);
  os::StartedThread started = os::startThread("exchange", [run, ended]() mutable {
    guarded([&] { run(); });
    *ended = true;
  });
  if (started) {
    threads_.push_back({ended, std::move(started.thread)});
    return;
  }
  // The window still gets its answer, though the UI thread waits for it.
  LOG_WARN("no thread for an exchange, which runs on the UI thread: {}", started.refusal);
  QMetaObject::invokeMethod(&receiver_, std::move(run), Qt::QueuedConnection);
}

}  // namespace gsk::launcher
