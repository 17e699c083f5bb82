#pragma once

#include <SDL_gamecontroller.h>

#include <cstdint>
#include <vector>

#include "platform/os/module.h"

namespace gsk::sandbox {

/** A gamepad without hardware. It is plugged into the instances of SDL that the kit's libraries in
 *  this process have started so far, so make it once a window that watches gamepads is open. */
class VirtualGamepad {
 public:
  static constexpr uint16_t kXboxVendor = 0x045E;
  static constexpr uint16_t kPlayStationVendor = 0x054C;

  explicit VirtualGamepad(uint16_t usbVendor);
  VirtualGamepad(const VirtualGamepad&) = delete;
  ~VirtualGamepad();

  /** A watcher looks about once a frame and misses a shorter press. */
  void set(SDL_GameControllerButton button, bool down);

 private:
  struct Socket {
    os::Library sdl;
    SDL_Joystick* joystick;
  };

  std::vector<Socket> sockets_;
};

}  // namespace gsk::sandbox
