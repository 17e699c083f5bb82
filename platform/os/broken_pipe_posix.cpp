#include <csignal>

#include "platform/os/broken_pipe.h"

namespace gsk::os {

void keepingBrokenPipeAction(const std::function<void()>& body) {
  struct sigaction action {};
  ::sigaction(SIGPIPE, nullptr, &action);
  body();
  ::sigaction(SIGPIPE, &action, nullptr);
}

namespace {

sigset_t brokenPipes() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGPIPE);
  return signals;
}

bool brokenPipePending() {
  sigset_t pending;
  return ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

QuietBrokenPipes::QuietBrokenPipes() {
  const sigset_t signals = brokenPipes();
  ::pthread_sigmask(SIG_BLOCK, &signals, &before_);
  wasPending_ = brokenPipePending();
}

QuietBrokenPipes::~QuietBrokenPipes() {
  const sigset_t signals = brokenPipes();
  if (sigismember(&before_, SIGPIPE) == 0 && !wasPending_ && brokenPipePending()) {
    const timespec none{};
    ::sigtimedwait(&signals, nullptr, &none);
  }
  ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

void ignoreBrokenPipesOnThisThread() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace gsk::os
