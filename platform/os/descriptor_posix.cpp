#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "platform/os/descriptor.h"

namespace gsk::os {

Descriptor::~Descriptor() {
  if (value_ >= 0) ::close(value_);
}

bool Descriptor::writeAll(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t written = ::write(value_, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) bytes.remove_prefix(written);
  }
  return true;
}

const Descriptor* waitReadable(std::initializer_list<const Descriptor*> descriptors,
                               Timeout timeout) {
  using namespace std::chrono;
  std::vector<pollfd> entries;
  for (const Descriptor* descriptor : descriptors) entries.push_back({descriptor->get(), POLLIN});

  const auto start = steady_clock::now();
  const auto millisecondsLeft = [&]() -> int {
    if (!timeout) return -1;
    const auto left = *timeout - duration_cast<milliseconds>(steady_clock::now() - start);
    return std::clamp<milliseconds::rep>(left.count(), 0, INT_MAX);
  };
  while (::poll(entries.data(), entries.size(), millisecondsLeft()) < 0 && errno == EINTR) {
  }

  const auto ready = std::ranges::find_if(entries, [](const pollfd& e) { return e.revents != 0; });
  return ready == entries.end() ? nullptr : descriptors.begin()[ready - entries.begin()];
}

Wakeup::Wakeup() : event_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

void Wakeup::raise() const {
  ::eventfd_write(event_.get(), 1);
}

void Wakeup::clear() const {
  eventfd_t count = 0;
  ::eventfd_read(event_.get(), &count);
}

}  // namespace gsk::os
