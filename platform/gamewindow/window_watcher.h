#pragma once

#include <memory>
#include <optional>

#include "platform/gamewindow/game_link.h"

namespace gsk {

/** None without a display. */
std::optional<WindowState> queryWindow(uint64_t window);

/** Follows one window from a thread of its own, which sleeps while nothing happens. */
class WindowWatcher {
 public:
  /** Null if there is no such window. */
  static std::unique_ptr<WindowWatcher> start(uint64_t window, WindowListener listener);

  /** Waits for the thread. */
  virtual ~WindowWatcher() = default;
};

}  // namespace gsk
