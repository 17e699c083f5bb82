#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QApplication;
class QObject;

namespace gsk::trellis {

/** The thread that owns the QApplication, and the queue of tasks for it. It runs once per process,
 *  because the browser engine cannot start twice. Any thread, unless noted. */
class UiThread {
 public:
  struct Steps {
    /** With the application up, before any task. */
    std::function<void()> begin;
    /** After the event loop. Tasks that it posts still run. */
    std::function<void()> end;
    /** After those, just before the remaining windows and the application are destroyed. */
    std::function<void()> release;
  };

  /** Runs on a new thread, and ends it in good order when the process exits. Returns once the
   *  application is up. False where the thread could not start, which a later call tries again, or
   *  where Qt could not start a thread of its own: the thread then stays without running, since
   *  the application's end would wait for that thread, and no later call starts it. */
  bool start(Steps steps);
  /** Makes the caller the UI thread, until quit. False at once where Qt could not start a thread
   *  of its own for the application, which is then left as it is: its end would wait for that
   *  thread. */
  bool run(const Steps& steps);
  void quit();

  void post(std::function<void()> task);
  bool isCurrent() const;

  /** Exit handlers run last to first, and the browser engine adds its own when it starts. Call this
   *  wherever the engine may have started, to stay ahead of them. */
  void renewExitHandler();
  /** On the process's main thread, arranges an end that precedes every exit handler. */
  void guardMainThread();

 private:
  class Dispatcher;

  void openQueue(QObject* dispatcher);
  void runNextTask();
  void runFinalTasks(const std::function<void()>& end);
  void endForExit();

  enum class Start { None, Starting, Started, Parked };

  /** On the UI thread: the application and the threads that Qt keeps for it. */
  bool startQt(std::unique_ptr<QApplication>& application);
  void report(Start start);

  mutable std::mutex mutex_;
  std::condition_variable endedChanged_;
  std::condition_variable startChanged_;
  Start start_ = Start::None;
  std::deque<std::function<void()>> tasks_;
  QObject* dispatcher_ = nullptr;
  std::thread::id id_;
  /** The process that has the thread; 0 in a host. A forked child of the game has none to end. */
  std::atomic<int> owner_ = 0;
  int exitHandlers_ = 0;
  bool quitting_ = false;
  bool ended_ = false;
};

UiThread& uiThread();

}  // namespace gsk::trellis
