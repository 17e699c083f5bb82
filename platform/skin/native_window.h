#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QRect>

// Top-level windows of any process, the game's among them. An id that names no window is harmless
// everywhere. UI thread.
namespace gsk::skin {

using WindowId = uint64_t;

/** In screen pixels; none if there is no such window or it is minimised. */
std::optional<QRect> windowBounds(WindowId window);

/** Restores the window if it is minimised, raises it and gives it the keyboard. */
void activateWindow(WindowId window);

/** The dialog that runs under this class name, or 0. */
WindowId findWindow(std::string_view windowClass);

/** Whether translucent windows are blended with what lies behind them. */
bool screenBlends();

/** Keeps the mouse from a window while it lives. It never outlasts this process, so a crash cannot
 *  leave the game disabled. */
class InputBlock {
 public:
  explicit InputBlock(WindowId window);
  InputBlock(const InputBlock&) = delete;
  ~InputBlock();

 private:
  WindowId cover_ = 0;
};

}  // namespace gsk::skin
