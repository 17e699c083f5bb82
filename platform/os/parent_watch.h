#pragma once

#include <chrono>

namespace gsk::os {

/** Ends this process once its parent has been gone for `grace`, whatever its threads and its event
 *  loop are doing meanwhile: it takes no thread of its own and no loop, only a timer whose signal
 *  the calling thread takes, even while it waits or is stuck. Before it ends, `line` (which it
 * keeps) goes to standard error; the process ends with `code` and runs no exit handler. For the
 * kit's own programs, whose orderly end should come first; the grace is for that. False if the
 * timer cannot be set. */
bool endWhenParentEnds(std::chrono::milliseconds grace, const char* line, int code);

/** Ends this process `bound` from now, in the same way, on the timer of endWhenParentEnds, which
 *  must have been set: for an orderly end that a stuck library could hold for good. A later call
 *  does not move the end. False without that timer. */
bool endWithin(std::chrono::milliseconds bound, const char* line, int code);

}  // namespace gsk::os
