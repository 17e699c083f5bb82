#include "sandbox/gamepad/virtual_gamepad.h"

#include <link.h>

#include <string>

namespace gsk::sandbox {
namespace {

/** Private instances are loaded from files in memory. */
std::vector<std::string> privateInstances() {
  std::vector<std::string> files;
  ::dl_iterate_phdr(
      [](dl_phdr_info* loaded, size_t, void* data) {
        const std::string file = loaded->dlpi_name;
        if (file.starts_with("/proc/self/fd/")) {
          static_cast<std::vector<std::string>*>(data)->push_back(file);
        }
        return 0;
      },
      &files);
  return files;
}

}  // namespace

VirtualGamepad::VirtualGamepad(uint16_t usbVendor) {
  const SDL_VirtualJoystickDesc description{.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION,
                                            .type = SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                            .nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1,
                                            .vendor_id = usbVendor,
                                            .product_id = 1,
                                            .name = "Sandbox gamepad"};
  for (const std::string& file : privateInstances()) {
    const os::Library sdl = os::Library::load(file);
    const int index = GSK_ENTRY(sdl, SDL_JoystickAttachVirtualEx)(&description);
    sockets_.push_back({sdl, GSK_ENTRY(sdl, SDL_JoystickOpen)(index)});
  }
}

VirtualGamepad::~VirtualGamepad() {
  for (const auto& [sdl, joystick] : sockets_) {
    const SDL_JoystickID id = GSK_ENTRY(sdl, SDL_JoystickInstanceID)(joystick);
    GSK_ENTRY(sdl, SDL_JoystickClose)(joystick);
    for (int index = 0; index < GSK_ENTRY(sdl, SDL_NumJoysticks)(); ++index) {
      if (GSK_ENTRY(sdl, SDL_JoystickGetDeviceInstanceID)(index) != id) continue;
      GSK_ENTRY(sdl, SDL_JoystickDetachVirtual)(index);
    }
  }
}

void VirtualGamepad::set(SDL_GameControllerButton button, bool down) {
  for (const auto& [sdl, joystick] : sockets_) {
    GSK_ENTRY(sdl, SDL_JoystickSetVirtualButton)(joystick, button, down);
  }
}

}  // namespace gsk::sandbox
