#pragma once

#include <functional>

// How the sample game gets onto the bridge, for every feature that travels over it.
namespace sample {

/** Starts the Tendril host and the tick, the first time it is called. Settings may follow at once:
 *  they are held until the host is there. */
void startBridge();

/** Starts the bridge and runs `step` in a later frame, once a host has served every call made so
 *  far. A call that opens a window needs that: without a host it fails. Steps keep their order. */
void whenBridgeReady(std::function<void()> step);

}  // namespace sample
