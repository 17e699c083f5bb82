#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/os/forked_child.h"

namespace gsk::os {
namespace {

void endAsExitWouldHaveEnded(int status, void*) {
  std::fflush(nullptr);
  ::_exit(status);
}

// In the child, right after the fork: registered last, this handler runs before every one that
// the parent registered, and after those the child adds itself.
void inForkedChild() {
  ::on_exit(endAsExitWouldHaveEnded, nullptr);
}

}  // namespace

void endForkedChildrenWithoutParentsHandlers() {
  static std::once_flag once;
  std::call_once(once, [] { ::pthread_atfork(nullptr, nullptr, inForkedChild); });
}

}  // namespace gsk::os
