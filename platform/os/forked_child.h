#pragma once

// A game may fork without exec, for a crash reporter or a helper. Its child has only the thread
// that forked, yet it inherits every exit handler of the parent, and some that outside libraries
// register wait for a thread of theirs to end: Qt's D-Bus connections, which its accessibility
// bridge and network bearer plugins open on the kit's UI thread, waited for good in a child's
// exit(). Nothing can tell such a handler that its thread is gone, nor run the handlers around it.
namespace gsk::os {

/** From now on, a forked child that calls exit() runs its own thread-local destructors and the
 *  handlers that it registered itself, flushes its streams and ends with its status. The handlers
 *  registered before the fork, the parent's, do not run in it. A child that execs is unaffected.
 *  Once per library is enough; any thread. */
void endForkedChildrenWithoutParentsHandlers();

}  // namespace gsk::os
