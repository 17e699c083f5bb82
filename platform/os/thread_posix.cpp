#include <pthread.h>

#include "platform/os/thread.h"

namespace gsk::os {

void nameThisThread(std::string_view name) {
  // The system takes at most 15 bytes and refuses a longer name whole.
  const std::string shown(name.substr(0, 15));
  ::pthread_setname_np(::pthread_self(), shown.c_str());
}

}  // namespace gsk::os
