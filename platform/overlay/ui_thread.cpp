#include "platform/overlay/ui_thread.h"

#include <clocale>
#include <cstdlib>

#include <QApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTextCodec>
#include <QWidget>

#include "common/base/guarded.h"
#include "common/base/immortal.h"
#include "common/qt/threads/guarded_application.h"
#include "common/qt/threads/thread_pool.h"
#include "platform/gamewindow/game_link.h"
#include "platform/os/desktop.h"
#include "platform/os/forked_child.h"
#include "platform/os/module.h"
#include "platform/os/process.h"
#include "platform/os/thread.h"
#include "platform/overlay/window_system.h"

namespace gsk::trellis {
namespace {

// A stuck UI thread must not keep the game from exiting.
constexpr std::chrono::seconds kLongestEnd{10};
constexpr int kMostExitHandlers = 16;

constexpr auto kRunTask = QEvent::User;
constexpr auto kQuit = static_cast<QEvent::Type>(QEvent::User + 1);

/** The game's own switches are none of Qt's business. Qt keeps referring to these. */
std::pair<int*, char**> applicationArguments() {
  static Immortal<std::vector<std::string>> texts([] {
    std::vector<std::string> texts{os::programPath().string()};
    for (std::string& each : platformSwitches()) texts.push_back(std::move(each));
    // The engine takes its switches from these, unless flags in the environment replace them all.
    for (std::string& each : os::browserEngineSwitches()) texts.push_back(std::move(each));
    return texts;
  }());
  static Immortal<std::vector<char*>> pointers([] {
    std::vector<char*> pointers;
    for (std::string& text : *texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
  }());
  static int count = static_cast<int>(texts->size());
  return {&count, pointers->data()};
}

std::unique_ptr<QApplication> makeApplication() {
  const auto [count, arguments] = applicationArguments();

  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);  // the game's pixels are ours
  QCoreApplication::setAttribute(Qt::AA_DisableSessionManager);
  const std::string gameLocale = std::setlocale(LC_ALL, nullptr);
  std::unique_ptr<QApplication> application =
      std::make_unique<qt::GuardedApplication>(*count, arguments);
  std::setlocale(LC_ALL, gameLocale.c_str());
  QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
  QApplication::setQuitOnLastWindowClosed(false);
  return application;
}

/** The threads that Qt starts once and keeps, the first time that a library makes a network
 *  manager, and waits for on the UI thread: a refused one would hold it for good. Started here, in
 *  steps that each start one, a refusal fails the start instead. */
bool startLongLivedThreads(const qt::ThreadRefusals& refusals) {
  qt::startDBusThread();
  if (refusals.count() > 0) return false;
  // The network manager starts the bearer thread, and its plugins wait for it while they load,
  // every few seconds after that too. Loaded from nowhere, none is: the kit has no use for them,
  // and a game wants no such pause.
  const QStringList paths = QCoreApplication::libraryPaths();
  QCoreApplication::setLibraryPaths({});
  { const QNetworkAccessManager manager; }
  QCoreApplication::setLibraryPaths(paths);
  return refusals.count() == 0;
}

void destroyWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const QWidgetList all = QApplication::topLevelWidgets();
  for (const QPointer<QWidget>& window : std::vector<QPointer<QWidget>>(all.begin(), all.end())) {
    // A page's drawing surface has no parent at times, but belongs to the engine.
    if (window && !window->parent() && !window->inherits("QQuickWidget")) delete window;
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

/** Runs one task per event, so that a nested loop goes on in the same order. */
class UiThread::Dispatcher final : public QObject {
  bool event(QEvent* event) override {
    if (event->type() == kRunTask) uiThread().runNextTask();
    if (event->type() == kQuit) QCoreApplication::exit();
    return QObject::event(event);
  }
};

UiThread& uiThread() {
  static Immortal<UiThread> instance;
  return *instance;
}

bool UiThread::start(Steps steps) {
  {
    const std::lock_guard lock(mutex_);
    if (start_ == Start::Failed) {
      LOG_ERROR("the UI thread stays stopped, since its start failed");
      return false;
    }
    owner_ = os::currentProcessId();
    start_ = Start::Starting;
  }
  // Qt's threads, and its exit handlers that wait for them, are about to join the game's.
  os::endForkedChildrenWithoutParentsHandlers();
  guardMainThread();
  renewExitHandler();
  const os::StartedThread started =
      os::startDetachedThread("gsk ui", [this, steps = std::move(steps)] {
        // Qt would wait for good for a display that never answers, and ends the game where its
        // connection is refused, as a server that resets when its last client leaves refuses
        // those that come meanwhile. So a connection is held from here until Qt has its own.
        DisplayHold hold = holdDisplay(kLongestEnd);
        if (!hold.connection) {
          LOG_ERROR("{}: the kit shows no windows", hold.failure);
          return fail(steps);
        }
        std::shared_ptr<void> display = std::move(hold.connection);
        Steps held = steps;
        held.begin = [&display, &steps] {
          display.reset();
          guarded(steps.begin);
        };
        if (run(held)) return;
        display.reset();
        fail(steps);
        // The application stays, unused, and so does the thread that holds it.
        std::unique_lock lock(mutex_);
        endedChanged_.wait(lock, [] { return false; });
      });
  if (!started) {
    LOG_ERROR("the UI thread cannot start: {}", started.refusal);
    std::unique_lock lock(mutex_);
    refuseWaitingTasks(lock, Start::RefusedAtCall);
    return false;
  }
  return true;
}

void UiThread::report(Start start) {
  const std::lock_guard lock(mutex_);
  setStart(start);
}

void UiThread::setStart(Start start) {
  start_ = start;
  if (start == Start::Failed) ended_ = true;
  // A thread that does not run has nothing to end at exit.
  if (start != Start::Starting && start != Start::Started) owner_ = 0;
  endedChanged_.notify_all();
}

void UiThread::refuseWaitingTasks(std::unique_lock<std::mutex>& lock, Start start) {
  // In one step with the state, so that each task is either refused here or refused at its post.
  setStart(start);
  const std::deque<Task> abandoned = std::exchange(tasks_, {});
  lock.unlock();
  for (const Task& task : abandoned) {
    if (task.refuse) GameWindow_Post(task.refuse);
  }
}

void UiThread::refuseUntilStarted() {
  std::unique_lock lock(mutex_);
  if (start_ == Start::None || start_ == Start::RefusedAtCall) {
    refuseWaitingTasks(lock, Start::RefusedAtCall);
  }
}

void UiThread::fail(const Steps& steps) {
  std::unique_lock lock(mutex_);
  refuseWaitingTasks(lock, Start::Failed);
  guarded(steps.failed);
}

bool UiThread::startQt(std::unique_ptr<QApplication>& application) {
  const qt::ThreadRefusals refusals;
  application = makeApplication();
  return refusals.count() == 0 && startLongLivedThreads(refusals) && qt::keepThreadPoolStarted();
}

bool UiThread::run(const Steps& steps) {
  {
    const std::lock_guard lock(mutex_);
    id_ = std::this_thread::get_id();
  }
  {
    std::unique_ptr<QApplication> application;
    if (!startQt(application)) {
      LOG_ERROR("Qt could not start a thread of its own: the kit shows no windows");
      // Its end would wait for that thread.
      application.release();
      return false;
    }
    report(Start::Started);
    Dispatcher dispatcher;
    guarded(steps.begin);
    renewExitHandler();
    openQueue(&dispatcher);
    QApplication::exec();
    runFinalTasks(steps.end);
    guarded(steps.release);
    destroyWindows();
  }

  std::unique_lock lock(mutex_);
  ended_ = true;
  endedChanged_.notify_all();
  // Ending the thread would run Qt's thread-local clean-up at the same time as the exit handlers.
  endedChanged_.wait(lock, [this] { return owner_ == 0; });
  return true;
}

void UiThread::openQueue(QObject* dispatcher) {
  const std::lock_guard lock(mutex_);
  dispatcher_ = dispatcher;
  for (size_t count = quitting_ ? 1 : tasks_.size(); count > 0; --count) {
    QCoreApplication::postEvent(dispatcher_, new QEvent(quitting_ ? kQuit : kRunTask));
  }
}

void UiThread::quit() {
  const std::lock_guard lock(mutex_);
  quitting_ = true;
  if (dispatcher_) QCoreApplication::postEvent(dispatcher_, new QEvent(kQuit));
}

void UiThread::post(std::function<void()> task, std::function<void()> refuse) {
  std::unique_lock lock(mutex_);
  if (!task) return;
  if (start_ == Start::Failed || start_ == Start::RefusedAtCall) {
    lock.unlock();
    if (refuse) GameWindow_Post(std::move(refuse));
    return;
  }
  if (ended_) return;
  tasks_.push_back({std::move(task), std::move(refuse)});
  if (dispatcher_) QCoreApplication::postEvent(dispatcher_, new QEvent(kRunTask));
}

bool UiThread::isCurrent() const {
  const std::lock_guard lock(mutex_);
  return id_ == std::this_thread::get_id() && !ended_;
}

void UiThread::runNextTask() {
  std::unique_lock lock(mutex_);
  if (tasks_.empty()) return;
  const auto task = std::move(tasks_.front().run);
  tasks_.pop_front();
  lock.unlock();
  guarded(task);
}

void UiThread::runFinalTasks(const std::function<void()>& end) {
  std::unique_lock lock(mutex_);
  dispatcher_ = nullptr;
  const auto abandoned = std::exchange(tasks_, {});
  lock.unlock();
  guarded(end);

  lock.lock();
  size_t count = tasks_.size();
  lock.unlock();
  while (count-- > 0) runNextTask();
}

void UiThread::renewExitHandler() {
  const std::lock_guard lock(mutex_);
  if (owner_ == 0 || exitHandlers_ == kMostExitHandlers) return;
  ++exitHandlers_;
  std::atexit([] { uiThread().endForExit(); });
}

void UiThread::guardMainThread() {
  // exit() destroys the calling thread's thread-local objects before it runs any handler.
  struct Guard {
    ~Guard() { uiThread().endForExit(); }
  };
  thread_local const bool isMain = os::isMainThread();
  if (isMain) {
    thread_local const Guard guard;
  }
}

void UiThread::endForExit() {
  // In a forked child, whose fork may have left the mutex locked by a thread it does not have.
  if (owner_ != os::currentProcessId()) return;
  std::unique_lock lock(mutex_);
  const bool canWait = id_ != std::this_thread::get_id();
  if (!canWait || quitting_) return;
  lock.unlock();
  quit();
  lock.lock();
  endedChanged_.wait_for(lock, kLongestEnd, [this] { return ended_; });
}

}  // namespace gsk::trellis
