#pragma once

namespace gsk::glasswing {

/** Gives the default profile its cache in memory and the library's user-agent token. Every window
 *  calls it before it loads anything. */
void prepareWebProfile();

}  // namespace gsk::glasswing
