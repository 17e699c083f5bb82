#include "common/qt/gamepad/gamepad_assist.h"

#include <algorithm>
#include <chrono>

#include <QPointer>

#include "common/base/log.h"

namespace gsk {
namespace {

constexpr std::chrono::milliseconds kButtonInterval{16};
constexpr std::chrono::milliseconds kConnectionInterval{500};

constexpr uint16_t kXboxVendor = 0x045E;
constexpr uint16_t kPlayStationVendor = 0x054C;

GamepadFamily familyOf(const GamepadState& state) {
  if (state.usbVendor == kXboxVendor) return GamepadFamily::Xbox;
  return state.usbVendor == kPlayStationVendor ? GamepadFamily::PlayStation : GamepadFamily::Other;
}

}  // namespace

GamePadAssist::GamePadAssist(QObject* parent, std::unique_ptr<GamepadSource> source)
    : QObject(parent), source_(std::move(source)) {
  connect(&timer_, &QTimer::timeout, this, &GamePadAssist::poll);
}

void GamePadAssist::handleInitController() {
  LOG_INFO("Init controllers");
  timer_.start(kConnectionInterval);
  const auto states = source_->read();
  LOG_DEBUG("Connected joysitck count: {}", states.size());
  if (states.empty()) return;
  handleController(states);
  emit connectedGamepadsChanged();
}

std::vector<GamepadFamily> GamePadAssist::connectedGamepads() const {
  std::vector<GamepadFamily> families;
  families.reserve(gamepads_.size());
  for (const Gamepad& gamepad : gamepads_) families.push_back(familyOf(gamepad.state));
  return families;
}

void GamePadAssist::poll() {
  const auto states = source_->read();
  const bool rebuilt = connectionsDiffer(states);
  if (rebuilt) {
    LOG_INFO("Gamepads connect status chanegd. Need to rebuild gamepads");
    handleController(states);
  }
  const auto changes = takeChanges(states);

  // A receiver may run a nested loop or delete the window that owns this object.
  const QPointer<GamePadAssist> alive = this;
  if (rebuilt) emit connectedGamepadsChanged();
  for (const Change& change : changes) {
    if (alive) emit gamepadChanged(change.pressed, change.button, change.family);
  }
}

bool GamePadAssist::connectionsDiffer(const std::vector<GamepadState>& states) const {
  return !std::ranges::equal(states, gamepads_, {}, &GamepadState::deviceId,
                             [](const Gamepad& gamepad) { return gamepad.state.deviceId; });
}

void GamePadAssist::handleController(const std::vector<GamepadState>& states) {
  LOG_INFO("Refresh connected gamepads");
  LOG_INFO("Connected gamepad count: {}", states.size());
  std::vector<Gamepad> connected;
  for (const GamepadState& state : states) {
    LOG_INFO("Connected gamepad deviceId: {}", state.deviceId);
    const auto known = std::ranges::find(gamepads_, state.deviceId,
                                         [](const Gamepad& other) { return other.state.deviceId; });
    connected.push_back(known == gamepads_.end() ? Gamepad{state} : *known);
  }
  gamepads_ = std::move(connected);
  timer_.start(gamepads_.empty() ? kConnectionInterval : kButtonInterval);
}

std::vector<GamePadAssist::Change> GamePadAssist::takeChanges(
    const std::vector<GamepadState>& states) {
  std::vector<Change> changes;
  for (size_t index = 0; index < states.size(); ++index) {
    Gamepad& gamepad = gamepads_[index];
    for (size_t button = 0; button < kGamepadButtonCount; ++button) {
      const bool down = states[index].down[button];
      if (down == gamepad.state.down[button] || down == gamepad.reportedDown[button]) continue;
      gamepad.reportedDown[button] = down;
      changes.push_back({down, static_cast<GamepadButton>(button), familyOf(gamepad.state)});
    }
    gamepad.state = states[index];
  }
  return changes;
}

}  // namespace gsk
