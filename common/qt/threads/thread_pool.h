#pragma once

namespace gsk::qt {

/** Counts the threads that Qt could not start on the calling thread while it lives, which Qt says
 *  only in a message. Qt goes on as if they ran, so what waits for one of them waits for good. */
class ThreadRefusals {
 public:
  ThreadRefusals();
  ThreadRefusals(const ThreadRefusals&) = delete;

  int count() const;

 private:
  int before_;
};

/** Starts Qt's D-Bus thread, without waiting for it. Qt asks for the session bus once the event
 *  loop runs and waits for that thread on the UI thread, so one refused then would hold it for
 *  good; refused here, a ThreadRefusals of the caller's counts it. On the thread that made the
 *  application. */
void startDBusThread();

/** Starts the threads of Qt's global thread pool and keeps them for the life of the process, so
 *  that the pool never has to start another. Qt hands a task to a pooled thread as it starts it,
 *  and a thread that cannot start (the user's processes are at their limit) takes its task with it:
 *  an image conversion on the UI thread then waits for it forever. False if one could not start:
 *  the pool counts it as busy for good, and the application's end waits for it, so the process
 *  must end without destroying the application. On the thread that made the application, before
 *  anything uses the pool. */
bool keepThreadPoolStarted();

}  // namespace gsk::qt
