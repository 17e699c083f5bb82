#include <csignal>

#include "platform/os/broken_pipe.h"

namespace gsk::os {

void keepingBrokenPipeAction(const std::function<void()>& body) {
  struct sigaction action {};
  ::sigaction(SIGPIPE, nullptr, &action);
  body();
  ::sigaction(SIGPIPE, &action, nullptr);
}

void ignoreBrokenPipesOnThisThread() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace gsk::os
