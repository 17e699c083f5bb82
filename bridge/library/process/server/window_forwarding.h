#pragma once

#include <cstdint>

#include "bridge/library/process/process_message.h"

// The overlay in the host follows a window of another process, so the game tells it what happens.
namespace gsk::tendril {

/** Game side: forwards the window's messages from now on, and stops the bridge when it goes. */
void watchGameWindow(uint64_t window);

/** Host side: hands a forwarded message to the overlay. */
void postWindowMsg(const ProcessMessage& message);

}  // namespace gsk::tendril
