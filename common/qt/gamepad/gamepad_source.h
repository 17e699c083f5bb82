#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

namespace gsk {

/** A is the lower face button, B the right, X the left and Y the upper one. */
enum class GamepadButton {
  A,
  B,
  X,
  Y,
  Select,
  Start,
  Up,
  Down,
  Left,
  Right,
  L1,
  L2,
  L3,
  R1,
  R2,
  R3,
  Guide
};
inline constexpr size_t kGamepadButtonCount = static_cast<size_t>(GamepadButton::Guide) + 1;

/** One connected gamepad at one moment. */
struct GamepadState {
  /** The same for as long as the gamepad stays connected. */
  int deviceId = 0;
  uint16_t usbVendor = 0;
  /** By GamepadButton. */
  std::bitset<kGamepadButtonCount> down;
};

/** Where a GamePadAssist learns about the gamepads. */
class GamepadSource {
 public:
  virtual ~GamepadSource() = default;

  /** The connected gamepads, in an order that changes only when one comes or goes. */
  virtual std::vector<GamepadState> read() = 0;
};

/** The machine's gamepads, through an instance of SDL that the game knows nothing of. Plugin
 *  thread. */
std::unique_ptr<GamepadSource> systemGamepads();

}  // namespace gsk
