#pragma once

#include <functional>

// A game may exit while the host still talks. From then on the bridge's threads must call neither
// the game nor a library in it, whose statics are being destroyed.
namespace gsk::tendril {

/** Has the gate close when the process exits. Once, best on the main thread. */
void closeGateAtExit();

/** Runs `step` unless the process is exiting. An exit waits a moment for it to return. */
void unlessExiting(const std::function<void()>& step);

}  // namespace gsk::tendril
