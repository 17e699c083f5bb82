#pragma once

namespace gsk {

/** The first step of a library's start call, on the game's thread, before the library opens
 *  anything or starts a thread of its own: the null device goes on each of the game's standard
 *  streams that is closed, and the library keeps the copy of the environment that its threads
 *  read and its children inherit. A copy that cannot be taken is logged. */
void startInGame();

}  // namespace gsk
