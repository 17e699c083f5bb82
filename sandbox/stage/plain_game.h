#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "sandbox/stage/stage.h"

namespace gsk::sandbox {

/** Makes this process a game: a window of one colour, attached to the stage's libGameWindow and
 *  pumped during every wait. Without a display it has no window. */
class PlainGame {
 public:
  static constexpr Colour kColour{40, 120, 200};

  explicit PlainGame(Stage& stage, int width = 1280, int height = 800);
  PlainGame(const PlainGame&) = delete;
  /** Leaves the window attached, as a game that makes no clean-up call does. */
  ~PlainGame();

  uint64_t window() const;
  /** The window as the libraries' init calls take it. */
  void* handle() const { return reinterpret_cast<void*>(window()); }
  Rect bounds() const;

  /** Runs the frame's steps, then GameWindow_Pump. */
  void pump();
  void everyFrame(std::function<void()> step);
  bool quitRequested() const { return quitRequested_; }

  /** Runs a task on the overlay's UI thread, which a library must have started, and waits for it.
   */
  void onUiThread(const std::function<void()>& task);

  void move(int x, int y);
  void resize(int width, int height);
  void minimise();
  void restore();
  /** Detaches the window and destroys it. */
  void closeWindow();

 private:
  class Window;

  void awaitVisible(bool visible) const;

  Stage& stage_;
  os::Library gameWindow_;
  std::unique_ptr<Window> window_;
  std::vector<std::function<void()>> frameSteps_;
  bool quitRequested_ = false;
};

/** Collects what a C callback receives, on any thread. `static inline Inbox<int> codes;` */
template <class T>
class Inbox {
 public:
  void put(T value) {
    const std::lock_guard lock(mutex_);
    values_.push_back(std::move(value));
  }

  std::vector<T> all() const {
    const std::lock_guard lock(mutex_);
    return values_;
  }

  /** Waits until at least `count` have arrived and returns all of them. */
  std::vector<T> await(size_t count) const {
    sandbox::await(std::to_string(count) + " callback(s)", [&] { return all().size() >= count; });
    return all();
  }

  /** Waits for the first value that next has not yet returned. */
  T next() {
    const size_t index = taken_++;
    return await(index + 1)[index];
  }

 private:
  mutable std::mutex mutex_;
  std::vector<T> values_;
  size_t taken_ = 0;
};

}  // namespace gsk::sandbox
