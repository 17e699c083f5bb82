#include "tests/support/silent_display.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <vector>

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

/** Gives whoever connects the first byte of an answer, and keeps the connection open. */
[[noreturn]] void answerFirstBytes(int local, int tcp) {
  std::vector<int> taken;
  for (;;) {
    pollfd listeners[] = {{.fd = local, .events = POLLIN, .revents = 0},
                          {.fd = tcp, .events = POLLIN, .revents = 0}};
    if (::poll(listeners, 2, -1) <= 0) continue;
    for (const pollfd& each : listeners) {
      if ((each.revents & POLLIN) == 0) continue;
      const int connection = ::accept4(each.fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      constexpr char kSuccess = 1;
      ::send(connection, &kSuccess, 1, MSG_NOSIGNAL);
      taken.push_back(connection);
    }
  }
}

}  // namespace

SilentDisplay::SilentDisplay(Answer answer) {
  for (int number = kFirstNumber; number < kFirstNumber + kNumbers; ++number) {
    if (!listenAt(number)) continue;
    if (answer == Answer::FirstByte) {
      server_.emplace([local = local_, tcp = tcp_] { answerFirstBytes(local, tcp); });
    }
    return;
  }
  throw StepFailure("no free display number for a silent display");
}

SilentDisplay::~SilentDisplay() {
  server_.reset();
  ::close(local_);
  ::close(tcp_);
  ::unlink(path_.c_str());
}

bool SilentDisplay::listenAt(int number) {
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
