#include "common/qt/threads/thread_pool.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include "common/base/log.h"

namespace gsk::qt {
namespace {

constexpr int kMostThreads = 4;
constexpr char kRefusal[] = "QThread::start: Thread creation error";

/** Counts the threads that Qt could not start on this thread, which it only says in a message. */
class Refusals {
 public:
  Refusals() {
    thread_ = std::this_thread::get_id();
    count_ = 0;
    earlier_ = qInstallMessageHandler(&Refusals::take);
  }
  Refusals(const Refusals&) = delete;
  ~Refusals() { qInstallMessageHandler(earlier_); }

  int count() const { return count_; }

 private:
  static void take(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (std::this_thread::get_id() == thread_ && text.startsWith(kRefusal)) ++count_;
    if (earlier_) earlier_(type, context, text);
  }

  static inline std::thread::id thread_;
  static inline std::atomic<int> count_;
  static inline QtMessageHandler earlier_ = nullptr;
};

}  // namespace

bool keepThreadPoolStarted() {
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->setExpiryTimeout(-1);
  const int wanted = std::clamp(QThread::idealThreadCount(), 1, kMostThreads);
  // Each task holds its thread until all have been handed out, so that each needs a new thread.
  const auto gate = std::make_shared<QSemaphore>();
  int started = 0;
  {
    const Refusals refusals;
    for (int index = 0; index < wanted; ++index) {
      const int before = refusals.count();
      pool->start([gate] { gate->acquire(); });
      started += refusals.count() == before;
    }
  }
  gate->release(wanted);
  // With this limit, every task beyond what the started threads take waits in the pool's queue.
  pool->setMaxThreadCount(started);
  if (started < wanted) LOG_ERROR("Qt's thread pool has {} of {} threads", started, wanted);
  return started == wanted;
}

}  // namespace gsk::qt
