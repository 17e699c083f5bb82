#include "tests/support/busy_cores.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace gsk::test {

BusyCores::BusyCores(int count) {
  const pid_t parent = ::getpid();
  for (int each = 0; each < count; ++each) {
    const pid_t child = ::fork();
    if (child == 0) {
      // Where the parent died before the request, it would never come.
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(0);
      for (volatile unsigned spin = 0;; spin = spin + 1) {
      }
    }
    if (child > 0) loops_.push_back(child);
  }
}

BusyCores::~BusyCores() {
  for (const pid_t loop : loops_) {
    ::kill(loop, SIGKILL);
    ::waitpid(loop, nullptr, 0);
  }
}

}  // namespace gsk::test
