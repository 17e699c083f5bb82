#include <SDL.h>

#include <array>
#include <map>

#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/qt/gamepad/gamepad_source.h"
#include "platform/os/module.h"

namespace gsk {
namespace {

constexpr const char* kSdlFile = "libSDL2-2.0.so.0";

constexpr std::array<std::pair<GamepadButton, SDL_GameControllerButton>, 15> kButtons{{
    {GamepadButton::A, SDL_CONTROLLER_BUTTON_A},
    {GamepadButton::B, SDL_CONTROLLER_BUTTON_B},
    {GamepadButton::X, SDL_CONTROLLER_BUTTON_X},
    {GamepadButton::Y, SDL_CONTROLLER_BUTTON_Y},
    {GamepadButton::Select, SDL_CONTROLLER_BUTTON_BACK},
    {GamepadButton::Start, SDL_CONTROLLER_BUTTON_START},
    {GamepadButton::Up, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {GamepadButton::Down, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {GamepadButton::Left, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {GamepadButton::Right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {GamepadButton::L1, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {GamepadButton::L3, SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {GamepadButton::R1, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {GamepadButton::R3, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {GamepadButton::Guide, SDL_CONTROLLER_BUTTON_GUIDE},
}};

constexpr std::array<std::pair<GamepadButton, SDL_GameControllerAxis>, 2> kTriggers{{
    {GamepadButton::L2, SDL_CONTROLLER_AXIS_TRIGGERLEFT},
    {GamepadButton::R2, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
}};

/** SDL keeps one event queue, one set of hints and one life cycle per instance. In the game's we
 *  would add to its events, see no button while the overlay has the focus, and lose our devices
 *  to its SDL_Quit. */
struct PrivateSdl {
  PrivateSdl() {
    if (!library) {
      LOG_WARN("gamepads are off: {}", library.error());
      return;
    }
    const auto setHint = GSK_ENTRY(library, SDL_SetHintWithPriority);
    setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    // These drivers reprogram a device, which is the game's to do.
    setHint(SDL_HINT_JOYSTICK_HIDAPI, "0", SDL_HINT_OVERRIDE);
    if (GSK_ENTRY(library, SDL_InitSubSystem)(SDL_INIT_GAMECONTROLLER) != 0) {
      LOG_WARN("gamepads are off: {}", GSK_ENTRY(library, SDL_GetError)());
      return;
    }
    // Nobody empties this instance's queue.
    GSK_ENTRY(library, SDL_JoystickEventState)(SDL_IGNORE);
    GSK_ENTRY(library, SDL_GameControllerEventState)(SDL_IGNORE);
    running = true;
  }

  const os::Library library = os::Library::loadPrivateInstance(kSdlFile);
  bool running = false;

  decltype(&SDL_GameControllerUpdate) update = GSK_ENTRY(library, SDL_GameControllerUpdate);
  decltype(&SDL_NumJoysticks) count = GSK_ENTRY(library, SDL_NumJoysticks);
  decltype(&SDL_JoystickGetDeviceInstanceID) idOf =
      GSK_ENTRY(library, SDL_JoystickGetDeviceInstanceID);
  decltype(&SDL_GameControllerOpen) open = GSK_ENTRY(library, SDL_GameControllerOpen);
  decltype(&SDL_GameControllerClose) close = GSK_ENTRY(library, SDL_GameControllerClose);
  decltype(&SDL_GameControllerGetVendor) vendor = GSK_ENTRY(library, SDL_GameControllerGetVendor);
  decltype(&SDL_GameControllerGetButton) button = GSK_ENTRY(library, SDL_GameControllerGetButton);
  decltype(&SDL_GameControllerGetAxis) axis = GSK_ENTRY(library, SDL_GameControllerGetAxis);
};

const PrivateSdl& sdl() {
  static Immortal<PrivateSdl> instance;
  return *instance;
}

class SystemGamepads final : public GamepadSource {
 public:
  std::vector<GamepadState> read() override {
    if (!sdl().running) return {};
    sdl().update();
    followConnections();

    std::vector<GamepadState> states;
    for (const auto& [id, controller] : controllers_) {
      if (controller) states.push_back(stateOf(id, controller.get()));
    }
    return states;
  }

 private:
  struct Closer {
    void operator()(SDL_GameController* controller) const { sdl().close(controller); }
  };
  using Controller = std::unique_ptr<SDL_GameController, Closer>;

  void followConnections() {
    std::map<SDL_JoystickID, Controller> connected;
    for (int index = 0; index < sdl().count(); ++index) {
      const SDL_JoystickID id = sdl().idOf(index);
      if (auto known = controllers_.extract(id)) {
        connected.insert(std::move(known));
      } else {
        connected.emplace(id, sdl().open(index));
      }
    }
    controllers_ = std::move(connected);
  }

  static GamepadState stateOf(SDL_JoystickID id, SDL_GameController* controller) {
    GamepadState state{.deviceId = id, .usbVendor = sdl().vendor(controller)};
    for (const auto& [button, code] : kButtons) {
      state.down[static_cast<size_t>(button)] = sdl().button(controller, code) != 0;
    }
    for (const auto& [button, code] : kTriggers) {
      state.down[static_cast<size_t>(button)] = sdl().axis(controller, code) != 0;
    }
    return state;
  }

  /** Null for a joystick that is no gamepad. */
  std::map<SDL_JoystickID, Controller> controllers_;
};

}  // namespace

std::unique_ptr<GamepadSource> systemGamepads() {
  return std::make_unique<SystemGamepads>();
}

}  // namespace gsk
