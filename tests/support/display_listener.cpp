#include "tests/support/display_listener.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "sandbox/stage/wait.h"

namespace gsk::test {
namespace {

constexpr int kFirstNumber = 700;
constexpr int kNumbers = 200;
constexpr int kFirstTcpPort = 6000;

sockaddr_un localAddress(const std::string& path, bool abstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + (abstract ? 1 : 0), path.data(), path.size());
  return address;
}

bool listening(int socket, const sockaddr* address, socklen_t length) {
  constexpr int kQueue = 16;
  return ::bind(socket, address, length) == 0 && ::listen(socket, kQueue) == 0;
}

}  // namespace

DisplayListener::DisplayListener() {
  for (int number = kFirstNumber; number < kFirstNumber + kNumbers; ++number) {
    if (listenAt(number)) return;
  }
  throw sandbox::StepFailure("no free display number");
}

DisplayListener::~DisplayListener() {
  ::close(local_);
  ::close(tcp_);
  ::unlink(path_.c_str());
}

int connectToServer(const std::string& number) {
  const std::string path = "/tmp/.X11-unix/X" + number;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.data(), path.size());
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    return socket;
  }
  ::close(socket);
  return -1;
}

bool DisplayListener::listenAt(int number) {
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
  // A display that a server has there in the abstract space would be reached first.
  const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un abstract = localAddress(path, true);
  const bool taken =
      ::connect(probe, reinterpret_cast<const sockaddr*>(&abstract),
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size())) == 0;
  ::close(probe);
  if (taken) return false;

  const int local = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un file = localAddress(path, false);
  const int tcp = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in loopback{};
  loopback.sin_family = AF_INET;
  loopback.sin_port = htons(static_cast<uint16_t>(kFirstTcpPort + number));
  loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (!listening(local, reinterpret_cast<const sockaddr*>(&file), sizeof file)) {
    ::close(local);
    ::close(tcp);
    return false;
  }
  if (!listening(tcp, reinterpret_cast<const sockaddr*>(&loopback), sizeof loopback)) {
    ::close(local);
    ::close(tcp);
    ::unlink(path.c_str());
    return false;
  }
  local_ = local;
  tcp_ = tcp;
  number_ = number;
  path_ = path;
  return true;
}

}  // namespace gsk::test
