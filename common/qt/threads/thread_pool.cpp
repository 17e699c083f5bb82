#include "common/qt/threads/thread_pool.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

#include <QDBusConnection>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include "common/base/log.h"

namespace gsk::qt {
namespace {

constexpr int kMostThreads = 4;
constexpr char kRefusal[] = "QThread::start: Thread creation error";

/** Refusals of each thread. The handler stays, since a refusal may come while another thread
 *  counts, and it passes every message on. */
thread_local int refusedHere = 0;
std::atomic<QtMessageHandler> earlier = nullptr;

void countRefusals(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(kRefusal)) ++refusedHere;
  if (const QtMessageHandler next = earlier) next(type, context, text);
}

}  // namespace

ThreadRefusals::ThreadRefusals() : before_(refusedHere) {
  static std::once_flag installed;
  std::call_once(installed, [] { earlier = qInstallMessageHandler(&countRefusals); });
}

int ThreadRefusals::count() const {
  return refusedHere - before_;
}

void startDBusThread() {
  QDBusConnection::disconnectFromBus(QStringLiteral("gsk-none"));
}

bool keepThreadPoolStarted() {
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->setExpiryTimeout(-1);
  const int wanted = std::clamp(QThread::idealThreadCount(), 1, kMostThreads);
  // Each task holds its thread until all have been handed out, so that each needs a new thread.
  const auto gate = std::make_shared<QSemaphore>();
  int started = 0;
  {
    const ThreadRefusals refusals;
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
