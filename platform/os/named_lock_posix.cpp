#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/os/files.h"
#include "platform/os/named_lock.h"
#include "platform/os/safe_name.h"

namespace gsk::os {

NamedLock::NamedLock(std::string_view name, Timeout wait) {
  using namespace std::chrono;
  const auto folder = privateRuntimeFolder();
  if (!folder) return;
  path_ = *folder / (safePathComponent(name) + ".lock");
  const auto start = steady_clock::now();
  while ((state_ = tryToTake()) == State::Taken && (!wait || steady_clock::now() - start < *wait)) {
    std::this_thread::sleep_for(1ms);
  }
}

NamedLock::~NamedLock() {
  if (file_) ::unlink(path_.c_str());
}

NamedLock::State NamedLock::tryToTake() {
  for (;;) {
    Descriptor file(::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!file) return State::Unavailable;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
      return errno == EWOULDBLOCK ? State::Taken : State::Unavailable;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return State::Unavailable;
    // The last holder may have removed this file since it was opened.
    if (status.st_nlink > 0) {
      file_ = std::move(file);
      return State::Held;
    }
  }
}

}  // namespace gsk::os
