#pragma once

#include <string>

#include "sandbox/stage/player.h"
#include "sandbox/stage/services.h"

namespace gsk::test {

/** Waits until the page has loaded `loads` times in all and its window shows it, as a player
 *  would: in a window with a loading and an error layer, the kit gives up on a load that is slower
 *  than its bound, which a busy machine makes of any load, and the player presses the error
 *  layer's refresh. */
void awaitShownPage(sandbox::Services& services, sandbox::Player& player, const std::string& page,
                    int loads = 1);

}  // namespace gsk::test
