#pragma once

#include <memory>
#include <vector>

#include <QObject>
#include <QTimer>

#include "common/qt/gamepad/gamepad_source.h"

namespace gsk {

/** Which labels a gamepad's buttons carry. */
enum class GamepadFamily { Xbox, PlayStation, Other };

/** Watches the gamepads for a window or a library. The game gets its own gamepad events as it
 *  would without it. Plugin thread. */
class GamePadAssist : public QObject {
  Q_OBJECT

 public:
  explicit GamePadAssist(QObject* parent = nullptr,
                         std::unique_ptr<GamepadSource> source = systemGamepads());

  /** Starts watching. Connect first: gamepads that are already there are reported at once. */
  void handleInitController();

  /** One entry per connected gamepad. */
  std::vector<GamepadFamily> connectedGamepads() const;

 signals:
  void connectedGamepadsChanged();
  /** A release is reported only after its press, so a button that was held when the watch began
   *  does nothing. */
  void gamepadChanged(bool pressed, gsk::GamepadButton button, gsk::GamepadFamily family);

 private:
  struct Gamepad {
    GamepadState state;
    std::bitset<kGamepadButtonCount> reportedDown;
  };
  struct Change {
    bool pressed;
    GamepadButton button;
    GamepadFamily family;
  };

  void poll();
  bool connectionsDiffer(const std::vector<GamepadState>& states) const;
  void handleController(const std::vector<GamepadState>& states);
  std::vector<Change> takeChanges(const std::vector<GamepadState>& states);

  std::unique_ptr<GamepadSource> source_;
  std::vector<Gamepad> gamepads_;
  QTimer timer_;
};

}  // namespace gsk
