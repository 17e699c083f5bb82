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
    /** Where a start that start() reported fails later: on the thread that found it, once every
     *  task posted has had its refusal posted. */
    std::function<void()> failed;
  };

  /** Runs on a new thread, and ends it in good order when the process exits. Returns at once,
   *  false where the thread could not start, which refuses every task as refuseUntilStarted()
   *  does and which a later call tries again, or where an earlier start failed for good. The thread
   * fails the start for good where the display fails or does not answer within a bound, or where Qt
   * could not start a thread of its own: the thread then stays without running, with the
   * application, since the application's end would wait for that thread. */
  bool start(Steps steps);
  /** Makes the caller the UI thread, until quit. False at once where Qt could not start a thread
   *  of its own for the application, which is then left as it is: its end would wait for that
   *  thread. */
  bool run(const Steps& steps);
  void quit();
  /** Where a start call failed at the call: every task posted meanwhile, and every one posted
   *  until a later start, is refused. A thread that is starting or running goes on. */
  void refuseUntilStarted();

  /** Runs the task once on the UI thread, after those posted before it. Where the start has
   *  failed, at the call or later, or fails before the task has run, `refuse` runs in its place,
   *  once, in a later GameWindow_Pump. */
  void post(std::function<void()> task, std::function<void()> refuse = {});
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

  enum class Start {
    None,
    Starting,
    Started,
    /** The last start call failed at the call; a later one may start. */
    RefusedAtCall,
    /** The start failed after the call had returned, for good: the thread stays parked. */
    Failed,
  };

  struct Task {
    std::function<void()> run;
    std::function<void()> refuse;
  };

  /** On the UI thread: the application and the threads that Qt keeps for it. */
  bool startQt(std::unique_ptr<QApplication>& application);
  void report(Start start);
  /** Under the mutex. */
  void setStart(Start start);
  /** On the UI thread, where its start failed for good. */
  void fail(const Steps& steps);
  /** Enters `start` and posts the refusal of every task waiting. */
  void refuseWaitingTasks(std::unique_lock<std::mutex>& lock, Start start);

  mutable std::mutex mutex_;
  std::condition_variable endedChanged_;
  Start start_ = Start::None;
  std::deque<Task> tasks_;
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
