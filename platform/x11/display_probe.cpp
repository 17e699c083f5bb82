#include "platform/x11/display_probe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/os/environment.h"

namespace gsk::x11 {
namespace {

using Clock = std::chrono::steady_clock;

/** The first port of displays reached over TCP. */
constexpr int kFirstTcpPort = 6000;

/** The opening of a connection without credentials: the byte order, the protocol's version 11.0
 *  and two empty lengths. */
constexpr uint8_t kOpening[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};

class Socket {
 public:
  explicit Socket(int value) : value_(value) {}
  Socket(const Socket&) = delete;
  ~Socket() {
    if (value_ >= 0) ::close(value_);
  }
  int get() const { return value_; }

 private:
  int value_;
};

int millisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<int64_t>(left.count(), 0));
}

/** True once the descriptor has the events, false when the time is up or it failed. */
bool awaitEvents(int descriptor, short events, Clock::time_point deadline) {
  pollfd watched{.fd = descriptor, .events = events, .revents = 0};
  for (;;) {
    const int ready = ::poll(&watched, 1, millisecondsLeft(deadline));
    if (ready > 0) return (watched.revents & events) != 0;
    if (ready == 0 || errno != EINTR) return false;
  }
}

/** Connects without blocking beyond the deadline; true once connected. */
bool connectBefore(const Socket& socket, const sockaddr* address, socklen_t length,
                   Clock::time_point deadline) {
  constexpr int kRetryMilliseconds = 10;
  for (;;) {
    if (::connect(socket.get(), address, length) == 0) return true;
    if (errno == EINPROGRESS) break;
    // A local server whose queue of connections is full refuses until there is room again.
    if (errno != EAGAIN || millisecondsLeft(deadline) == 0) return false;
    ::poll(nullptr, 0, kRetryMilliseconds);
  }
  if (!awaitEvents(socket.get(), POLLOUT, deadline)) return false;
  int error = 0;
  socklen_t size = sizeof error;
  return ::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

/** Sends the opening and waits for any byte back. */
bool answersBefore(const Socket& socket, Clock::time_point deadline) {
  if (::send(socket.get(), kOpening, sizeof kOpening, MSG_NOSIGNAL) !=
      static_cast<ssize_t>(sizeof kOpening)) {
    return false;
  }
  if (!awaitEvents(socket.get(), POLLIN, deadline)) return false;
  uint8_t first = 0;
  return ::recv(socket.get(), &first, 1, 0) == 1;
}

Socket openSocket(int family) {
  return Socket(::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

/** The server's socket in the file system, or under the same name in the abstract space. */
std::optional<bool> probeLocal(int display, Clock::time_point deadline) {
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
  for (const bool abstract : {true, false}) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               path.size() + (abstract ? 0 : 1));
    const Socket socket = openSocket(AF_UNIX);
    if (socket.get() < 0) return std::nullopt;
    if (connectBefore(socket, reinterpret_cast<const sockaddr*>(&address), length, deadline)) {
      return answersBefore(socket, deadline);
    }
  }
  return false;
}

std::optional<bool> probeTcp(const std::string& host, int display, Clock::time_point deadline) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(kFirstTcpPort + display);
  if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return false;
  const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, ::freeaddrinfo);
  for (const addrinfo* each = found; each; each = each->ai_next) {
    const Socket socket = openSocket(each->ai_family);
    if (socket.get() < 0) continue;
    if (connectBefore(socket, each->ai_addr, each->ai_addrlen, deadline)) {
      return answersBefore(socket, deadline);
    }
  }
  return false;
}

}  // namespace

bool displayAnswers(const std::string& name, std::chrono::milliseconds within) {
  const Clock::time_point deadline = Clock::now() + within;
  char* parsedHost = nullptr;
  int display = 0;
  if (xcb_parse_display(name.c_str(), &parsedHost, &display, nullptr) == 0) return false;
  const std::string host = parsedHost ? parsedHost : "";
  std::free(parsedHost);
  // A path, or a protocol named before the host: the connection proper knows those.
  if (name.find('/') != std::string::npos) return true;
  const std::optional<bool> answered = host.empty() || host == "unix"
                                           ? probeLocal(display, deadline)
                                           : probeTcp(host, display, deadline);
  return answered.value_or(true);
}

bool displayNamed() {
  const std::optional<std::string> name = os::environmentValue("DISPLAY");
  return name && !name->empty();
}

}  // namespace gsk::x11
