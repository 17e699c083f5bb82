#pragma once

#include <functional>

// For outside libraries that write to sockets and count on the whole process ignoring a peer that
// has gone. How the game's process reacts to that is the game's own choice.
namespace gsk::os {

/** Runs `body`, then undoes any change it made to the process's reaction. */
void keepingBrokenPipeAction(const std::function<void()>& body);

/** Makes such a write a plain error on this thread and on those it starts. */
void ignoreBrokenPipesOnThisThread();

}  // namespace gsk::os
