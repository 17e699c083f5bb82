#pragma once

namespace gsk::os {

/** Ends this process with `code` at once, as std::quick_exit does: the standard streams are
 *  flushed, and no exit handler or static destructor runs, which could tear down what threads that
 *  are still running, or that never started, are using. Built with the leak checker, it checks for
 *  leaks first, as the ordinary end would have, and the findings go where the checker's options
 *  say; the code stays the same. Any thread; for the kit's own programs. */
[[noreturn]] void endNow(int code);

}  // namespace gsk::os
