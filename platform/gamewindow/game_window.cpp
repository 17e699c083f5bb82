#include "gsk/game_window.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>

#include "common/base/guarded.h"
#include "common/base/immortal.h"
#include "platform/gamewindow/game_link.h"
#include "platform/gamewindow/window_watcher.h"
#include "platform/os/environment.h"
#include "platform/os/standard_streams.h"

namespace gsk {
namespace {

class GameTasks {
 public:
  void post(std::function<void()> task) {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    waiting_ = tasks_.size();
  }

  // Only those that were waiting on entry, so that a task that posts itself cannot hold the frame.
  // They are taken one by one, which keeps the order when a task pumps in turn.
  void runWaiting() {
    for (size_t count = waiting_; count > 0; --count) {
      if (const auto task = take()) guarded(task);
    }
  }

 private:
  std::function<void()> take() {
    const std::lock_guard lock(mutex_);
    if (tasks_.empty()) return nullptr;
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    waiting_ = tasks_.size();
    return task;
  }

  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
  std::atomic<size_t> waiting_ = 0;
};

/** One listener, fed by its watcher's thread and by the game thread in turn. */
class Watch {
 public:
  Watch(uint64_t window, const WindowState& known, WindowListener listener)
      : listener_(std::move(listener)), state_(known) {
    if (window == 0) return;
    watcher_ = WindowWatcher::start(
        window, known,
        [this](const auto& event, const auto& state) {
          const std::lock_guard lock(mutex_);
          state_ = state;
          deliver(event);
        },
        [this](const WindowState& state) {
          const std::lock_guard lock(mutex_);
          state_ = state;
        });
  }

  void deliver(const WindowEvent& event) {
    const std::lock_guard lock(mutex_);
    if (ended_) return;
    ended_ = event.message == WindowMessage::Destroy;
    guarded([&] { listener_(event, ended_ ? WindowState{} : state_); });
  }

  void end() {
    watcher_.reset();
    const std::lock_guard lock(mutex_);
    ended_ = true;
  }

 private:
  std::recursive_mutex mutex_;
  const WindowListener listener_;
  WindowState state_;
  bool ended_ = false;
  std::unique_ptr<WindowWatcher> watcher_;
};

class Watches {
 public:
  int add(std::shared_ptr<Watch> watch) {
    const std::lock_guard lock(mutex_);
    watches_[++lastId_] = std::move(watch);
    return lastId_;
  }

  void remove(int id) {
    std::unique_lock lock(mutex_);
    const auto removed = watches_.extract(id);
    lock.unlock();
    if (removed) removed.mapped()->end();
  }

  void broadcast(const WindowEvent& event) {
    for (const auto& [id, watch] : snapshot()) watch->deliver(event);
  }

  /** A listener may not end its own watch, so those that have heard the last are ended here. */
  void destroyAll() {
    for (const auto& [id, watch] : snapshot()) {
      watch->deliver({WindowMessage::Destroy});
      remove(id);
    }
  }

 private:
  std::map<int, std::shared_ptr<Watch>> snapshot() {
    const std::lock_guard lock(mutex_);
    return watches_;
  }

  std::mutex mutex_;
  std::map<int, std::shared_ptr<Watch>> watches_;
  int lastId_ = 0;
};

struct Game {
  Game() { log::toConsole("GameWindow"); }

  std::atomic<uint64_t> window = 0;
  std::atomic<bool> quitRequested = false;
  GameTasks tasks;
  Watches watches;
};

Game& game() {
  static Immortal<Game> instance;
  return *instance;
}

}  // namespace
}  // namespace gsk

using namespace gsk;

void GameWindow_Attach(uint64_t window) {
  os::fillClosedStandardStreams();
  game().window = window;
}

int GameWindow_Pump() {
  game().tasks.runWaiting();
  return game().quitRequested;
}

void GameWindow_Notify(uint32_t message, int64_t wParam, int64_t lParam) {
  guarded([&] { game().watches.broadcast({WindowMessage{message}, wParam, lParam}); });
}

void GameWindow_Detach() {
  game().window = 0;
  guarded([] { game().watches.destroyAll(); });
}

void GameWindow_KeepEnvironment() {
  os::Environment::keep();
}

uint64_t GameWindow_Current() {
  return game().window;
}

void GameWindow_Post(std::function<void()> task) {
  guarded([&] { game().tasks.post(std::move(task)); });
}

void GameWindow_RequestQuit() {
  game().quitRequested = true;
}

bool GameWindow_Query(uint64_t window, WindowState* state) {
  const auto found = guarded([&] { return queryWindow(window); }, std::nullopt);
  if (state) *state = found.value_or(WindowState{});
  return found.has_value();
}

int GameWindow_Watch(uint64_t window, WindowListener listener, const WindowState& known) {
  Watches& watches = game().watches;
  return guarded(
      [&] { return watches.add(std::make_shared<Watch>(window, known, std::move(listener))); }, 0);
}

void GameWindow_Unwatch(int watch) {
  guarded([&] { game().watches.remove(watch); });
}
