#include "tests/support/silent_display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace gsk::test {
namespace {

constexpr int kFirstNumber = 700;
constexpr int kNumbers = 200;

sockaddr_un addressOf(const std::string& path, bool abstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + (abstract ? 1 : 0), path.data(), path.size());
  return address;
}

}  // namespace

SilentDisplay::SilentDisplay() {
  for (int number = kFirstNumber; number < kFirstNumber + kNumbers; ++number) {
    if (listenAt(number)) return;
  }
  throw std::runtime_error("no free display number for a silent display");
}

SilentDisplay::~SilentDisplay() {
  ::close(socket_);
  ::unlink(path_.c_str());
}

bool SilentDisplay::listenAt(int number) {
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
  // A display that a server has there in the abstract space would be reached first.
  const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un abstract = addressOf(path, true);
  const bool taken =
      ::connect(probe, reinterpret_cast<const sockaddr*>(&abstract),
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size())) == 0;
  ::close(probe);
  if (taken) return false;

  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = addressOf(path, false);
  if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(socket, 16) != 0) {
    ::close(socket);
    return false;
  }
  socket_ = socket;
  number_ = number;
  path_ = path;
  return true;
}

}  // namespace gsk::test
