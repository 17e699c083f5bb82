#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/standard_streams.h"

namespace gsk::os {
namespace {

bool isClosed(int descriptor) {
  return ::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
}

}  // namespace

void fillClosedStandardStreams() {
  while (isClosed(STDIN_FILENO) || isClosed(STDOUT_FILENO) || isClosed(STDERR_FILENO)) {
    // Each open takes the lowest free number, so none that another thread has opened meanwhile is
    // replaced. Not close-on-exec: the stream is the game's from now on, and its children's.
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0) return;
    if (null > STDERR_FILENO) return void(::close(null));
  }
}

}  // namespace gsk::os
