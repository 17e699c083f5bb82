#pragma once

#include <functional>

namespace gsk::zksdk {

/** Tells a minor that this is not play time. `onClosed` runs once, when the player closes it.
 *  Plugin thread. */
void showAntiAddictionNotice(std::function<void()> onClosed);

}  // namespace gsk::zksdk
