#include "bridge/library/process/sdk_thread.h"

#include "common/base/guarded.h"
#include "platform/os/thread.h"

namespace gsk::tendril {

bool N7SDKThread::start() {
  const std::lock_guard lock(shared_->mutex);
  if (shared_->state != State::Created) return shared_->state == State::Running;
  const os::StartedThread started =
      os::startDetachedThread("gsk worker", [shared = shared_] { run(shared); });
  if (!started) {
    LOG_ERROR("cannot start a worker thread: {}", started.refusal);
    shared_->state = State::Stopped;
    shared_->tasks.clear();
    return false;
  }
  shared_->state = State::Running;
  return true;
}

void N7SDKThread::post(std::function<void()> task) {
  {
    const std::lock_guard lock(shared_->mutex);
    if (shared_->state == State::Stopped) return;
    shared_->tasks.push_back(std::move(task));
  }
  shared_->wakeup.notify_one();
}

void N7SDKThread::stop() {
  const std::lock_guard lock(shared_->mutex);
  shared_->state = State::Stopped;
  shared_->wakeup.notify_one();
}

void N7SDKThread::run(const std::shared_ptr<Shared>& shared) {
  for (;;) {
    std::unique_lock lock(shared->mutex);
    shared->wakeup.wait(lock,
                        [&] { return shared->state == State::Stopped || !shared->tasks.empty(); });
    if (shared->state == State::Stopped) return;
    const std::function<void()> task = std::move(shared->tasks.front());
    shared->tasks.pop_front();
    lock.unlock();
    guarded(task);
  }
}

}  // namespace gsk::tendril
