#pragma once

#include <signal.h>

#include <functional>

// For outside libraries that write to sockets and count on the whole process ignoring a peer that
// has gone. How the game's process reacts to that is the game's own choice.
namespace gsk::os {

/** Runs `body`, then undoes any change it made to the process's reaction. */
void keepingBrokenPipeAction(const std::function<void()>& body);

/** Makes such a write a plain error on this thread and on those it starts. */
void ignoreBrokenPipesOnThisThread();

/** While it lives, such a write on this thread is a plain error, and the signal that it raises is
 *  taken back before the thread's mask is restored: for a thread of the kit in the game's process,
 *  where a display's server that has dropped the connection must not end the game. */
class QuietBrokenPipes {
 public:
  QuietBrokenPipes();
  QuietBrokenPipes(const QuietBrokenPipes&) = delete;
  ~QuietBrokenPipes();

 private:
  sigset_t before_;
  bool wasPending_ = false;
};

}  // namespace gsk::os
