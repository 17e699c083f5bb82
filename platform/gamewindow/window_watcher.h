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
  using StateListener = std::function<void(const WindowState&)>;

  /** Returns at once: the thread makes the connection. Where `known` is a state of the window,
   *  the thread reports any change since that; otherwise it hands `first` the state it finds
   *  before it reports any change to `listener`. It ends at once where there is no display or no
   *  such window. Null if the thread could not start. */
  static std::unique_ptr<WindowWatcher> start(uint64_t window, const WindowState& known,
                                              WindowListener listener, StateListener first);

  /** Waits for the thread. */
  virtual ~WindowWatcher() = default;
};

}  // namespace gsk
