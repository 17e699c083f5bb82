#include <cstdio>
#include <cstdlib>

#include "platform/os/quick_end.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace gsk::os {

void endNow(int code) {
  std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
  // The leak checker runs at exit(), which quick_exit skips. Recoverable, so that a finding does
  // not change the status by which the parent tells why this process ended.
  __lsan_do_recoverable_leak_check();
#endif
  std::quick_exit(code);
}

}  // namespace gsk::os
