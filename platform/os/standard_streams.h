#pragma once

// A game may start with its standard input, output or error closed, as one started by a launcher
// or a service often does. The next descriptor opened in its process takes the lowest free number,
// so a file of the kit would become the game's output, and the game's printf would write into it.
namespace gsk::os {

/** Opens the null device on each of 0, 1 and 2 that is closed. The kit does this where it starts
 *  in a process, before it opens anything. It never touches one that is open. Any thread. */
void fillClosedStandardStreams();

}  // namespace gsk::os
