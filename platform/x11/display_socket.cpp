#include "platform/x11/display_socket.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace gsk::x11 {
namespace {

using Clock = std::chrono::steady_clock;

/** The first port of displays reached over TCP. */
constexpr int kFirstTcpPort = 6000;

class Socket {
 public:
  explicit Socket(int family)
      : value_(::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
  Socket(const Socket&) = delete;
  ~Socket() {
    if (value_ >= 0) ::close(value_);
  }
  int get() const { return value_; }
  int release() { return std::exchange(value_, -1); }

 private:
  int value_;
};

/** Rounded up, so that a wait that runs out has reached the deadline. */
int millisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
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
  if (socket.get() < 0) return false;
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

/** The server's socket under its name in the abstract space, or else in the file system. */
int openLocal(int display, Clock::time_point deadline) {
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
  for (const bool abstract : {true, false}) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               path.size() + (abstract ? 0 : 1));
    Socket socket(AF_UNIX);
    if (connectBefore(socket, reinterpret_cast<const sockaddr*>(&address), length, deadline)) {
      return socket.release();
    }
  }
  return -1;
}

int openTcp(std::string host, int display, Clock::time_point deadline) {
  addrinfo hints{};
  hints.ai_flags = AI_NUMERICSERV;
  hints.ai_socktype = SOCK_STREAM;
  if (host.empty()) host = "localhost";
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
    hints.ai_flags |= AI_NUMERICHOST;
    hints.ai_family = AF_INET6;
  }
  addrinfo* found = nullptr;
  const std::string port = std::to_string(kFirstTcpPort + display);
  if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return -1;
  const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, ::freeaddrinfo);
  for (const addrinfo* each = found; each; each = each->ai_next) {
    Socket socket(each->ai_family);
    if (connectBefore(socket, each->ai_addr, each->ai_addrlen, deadline)) return socket.release();
  }
  return -1;
}

bool isTcp(const std::string& protocol) {
  return protocol.empty() || protocol == "tcp" || protocol == "inet" || protocol == "inet6";
}

void appendNumber(std::string& bytes, uint16_t number) {
  bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
}

/** The field, and as many bytes as bring it to a multiple of four. */
void appendPadded(std::string& bytes, std::string_view field) {
  bytes.append(field);
  bytes.append((4 - field.size() % 4) % 4, '\0');
}

bool sendAll(int socket, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
    } else if (sent < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (!awaitEvents(socket, POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

bool receiveAll(int socket, char* into, size_t size, Clock::time_point deadline) {
  for (size_t received = 0; received < size;) {
    const ssize_t got = ::recv(socket, into + received, size - received, 0);
    if (got > 0) {
      received += static_cast<size_t>(got);
    } else if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (!awaitEvents(socket, POLLIN, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

OpeningAnswer exchangeOpening(int socket, std::string_view authorityName,
                              std::string_view authorityData, Clock::time_point deadline) {
  // The byte order of this machine, as libxcb sends it, and the protocol's version 11.0.
  constexpr uint16_t kMajorVersion = 11;
  constexpr char kByteOrder = std::endian::native == std::endian::little ? 'l' : 'B';
  std::string opening{kByteOrder, '\0'};
  appendNumber(opening, kMajorVersion);
  appendNumber(opening, 0);
  appendNumber(opening, static_cast<uint16_t>(authorityName.size()));
  appendNumber(opening, static_cast<uint16_t>(authorityData.size()));
  appendNumber(opening, 0);
  appendPadded(opening, authorityName);
  appendPadded(opening, authorityData);
  // A failed read or write before the deadline is a connection that the server closed.
  const auto cut = [deadline] {
    using enum OpeningAnswer::Verdict;
    return OpeningAnswer{Clock::now() < deadline ? Closed : Unanswered, {}};
  };
  if (!sendAll(socket, opening, deadline)) return cut();

  // A status, then the length of the rest in units of four bytes at offset 6.
  constexpr size_t kHeader = 8;
  constexpr uint8_t kFailed = 0;
  constexpr uint8_t kSuccess = 1;
  std::string answer(kHeader, '\0');
  if (!receiveAll(socket, answer.data(), kHeader, deadline)) return cut();
  uint16_t units = 0;
  std::memcpy(&units, answer.data() + 6, sizeof units);
  answer.resize(kHeader + 4 * size_t{units});
  if (!receiveAll(socket, answer.data() + kHeader, answer.size() - kHeader, deadline)) {
    return cut();
  }
  const auto status = static_cast<uint8_t>(answer[0]);
  if (status == kSuccess) return {OpeningAnswer::Verdict::Accepted, {}};
  // A failure gives the length of its reason in its second byte; a request for more
  // authentication gives its reason as all the rest, padded.
  std::string reason = answer.substr(kHeader);
  if (status == kFailed) reason.resize(std::min(reason.size(), size_t{uint8_t(answer[1])}));
  reason.erase(reason.find_last_not_of('\0') + 1);
  return {OpeningAnswer::Verdict::Refused, std::move(reason)};
}

std::optional<DisplayAddress> parseDisplayName(const std::string& name) {
  DisplayAddress address;
  std::string rest = name;
  if (const size_t slash = rest.rfind('/'); slash != std::string::npos) {
    address.protocol = rest.substr(0, slash);
    rest.erase(0, slash + 1);
  }
  const size_t colon = rest.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  address.host = rest.substr(0, colon);
  const char* const number = rest.c_str() + colon + 1;
  char* end = nullptr;
  address.display = static_cast<int>(std::strtoul(number, &end, 10));
  if (end == number) return std::nullopt;
  if (*end == '.') {
    const char* const screen = end + 1;
    address.screen = static_cast<int>(std::strtoul(screen, &end, 10));
    if (end == screen) return std::nullopt;
  }
  if (*end != '\0') return std::nullopt;
  return address;
}

int openDisplaySocket(const DisplayAddress& address, Clock::time_point deadline) {
  const bool local = address.protocol == "unix" || address.host.empty() || address.host == "unix";
  if (!local)
    return isTcp(address.protocol) ? openTcp(address.host, address.display, deadline) : -1;
  if (!address.protocol.empty() && address.protocol != "unix") return -1;
  const int socket = openLocal(address.display, deadline);
  // Where neither the protocol nor the host is named, a server listening on TCP only will do.
  if (socket >= 0 || !address.protocol.empty() || !address.host.empty()) return socket;
  return openTcp("", address.display, deadline);
}

}  // namespace gsk::x11
