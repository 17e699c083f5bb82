#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/os/channel.h"
#include "platform/os/files.h"
#include "platform/os/safe_name.h"

// A message travels as packets of a sequenced-packet socket. The first byte of each says whether it
// begins and whether it ends the message, so one that was given up half-way is simply overwritten.
namespace gsk::os {
namespace {

constexpr size_t kBytesPerPacket = 32 * 1024;
constexpr char kBegins = 1;
constexpr char kEnds = 2;
constexpr int kSocketFlags = SOCK_CLOEXEC | SOCK_NONBLOCK;
constexpr int kWantedSendBuffer = 1024 * 1024;

/** The folder of this user's channels. It is addressed through its descriptor, because its path may
 *  be longer than a socket address. */
class ChannelFolder {
 public:
  ChannelFolder() {
    const auto runtime = privateRuntimeFolder();
    if (!runtime || !createPrivateFolder(*runtime / "channels")) return;
    folder_ =
        Descriptor(::open((*runtime / "channels").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  }

  /** Calls ::bind or ::connect with the channel's address. */
  bool attach(decltype(::connect)* operation, const Descriptor& socket,
              std::string_view name) const {
    const std::string file = path() / safePathComponent(name);
    sockaddr_un address{.sun_family = AF_UNIX};
    if (!folder_ || name.empty() || file.size() >= sizeof address.sun_path) {
      errno = EINVAL;
      return false;
    }
    file.copy(address.sun_path, file.size());
    return operation(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }

  /** Removes what ended receivers left, and keeps others from doing so while this object lives. */
  void sweep() const {
    ::flock(folder_.get(), LOCK_EX);
    // A live receiver turns down a socket of the wrong type without ever seeing it.
    const Descriptor probe(::socket(AF_UNIX, SOCK_DGRAM | kSocketFlags, 0));
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path(), ignored)) {
      if (!attach(::connect, probe, entry.path().filename().native()) && errno == ECONNREFUSED) {
        std::filesystem::remove(entry, ignored);
      }
    }
  }

  // A forked child shares the lock, so closing the descriptor might not release it.
  ~ChannelFolder() { ::flock(folder_.get(), LOCK_UN); }

 private:
  std::filesystem::path path() const { return "/proc/self/fd/" + std::to_string(folder_.get()); }

  Descriptor folder_;
};

Descriptor newSocket() {
  return Descriptor(::socket(AF_UNIX, SOCK_SEQPACKET | kSocketFlags, 0));
}

/** The process at the other end, if it may be there. */
std::optional<ProcessId> admittedPeer(const Descriptor& socket, const PeerCheck& admits) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
      peer.uid != ::geteuid() || (admits && !admits(peer.pid))) {
    return std::nullopt;
  }
  return peer.pid;
}

/** Returns 0 or the error. */
int sendPacket(const Descriptor& socket, char marks, std::string_view bytes,
               std::chrono::milliseconds limit) {
  using namespace std::chrono;
  iovec parts[] = {{&marks, 1}, {const_cast<char*>(bytes.data()), bytes.size()}};
  const msghdr packet{.msg_iov = parts, .msg_iovlen = std::size(parts)};
  const auto deadline = steady_clock::now() + limit;
  while (::sendmsg(socket.get(), &packet, MSG_NOSIGNAL) < 0) {
    if (errno != EAGAIN && errno != EINTR) return errno;
    const auto left = ceil<milliseconds>(deadline - steady_clock::now());
    if (left.count() <= 0) return ETIMEDOUT;
    pollfd room{socket.get(), POLLOUT};
    ::poll(&room, 1, static_cast<int>(left.count()));
  }
  return 0;
}

}  // namespace

bool ChannelSender::send(std::string_view message, std::chrono::milliseconds limit) {
  if (message.size() > kLongestMessage) return false;
  Outcome outcome = connection_ ? write(message, limit) : Outcome::Broken;
  if (outcome == Outcome::Broken && connect()) outcome = write(message, limit);
  return outcome == Outcome::Sent;
}

bool ChannelSender::connect() {
  connection_ = {};
  Descriptor socket = newSocket();
  if (!ChannelFolder().attach(::connect, socket, name_) || !admittedPeer(socket, admits_)) {
    return false;
  }
  ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDBUF, &kWantedSendBuffer, sizeof kWantedSendBuffer);
  connection_ = std::move(socket);
  return true;
}

ChannelSender::Outcome ChannelSender::write(std::string_view message,
                                            std::chrono::milliseconds limit) const {
  char marks = kBegins;
  do {
    const std::string_view bytes = message.substr(0, kBytesPerPacket);
    message.remove_prefix(bytes.size());
    if (message.empty()) marks |= kEnds;
    if (const int error = sendPacket(connection_, std::exchange(marks, 0), bytes, limit)) {
      return error == ETIMEDOUT ? Outcome::TimedOut : Outcome::Broken;
    }
  } while (!message.empty());
  return Outcome::Sent;
}

std::optional<ChannelReceiver> ChannelReceiver::open(const std::string& name, PeerCheck admits,
                                                     OversizeReport onOversize) {
  const ChannelFolder folder;
  folder.sweep();
  Descriptor listener = newSocket();
  if (!folder.attach(::bind, listener, name) || ::listen(listener.get(), SOMAXCONN) != 0) {
    return std::nullopt;
  }
  return ChannelReceiver(std::move(listener), std::move(admits), std::move(onOversize));
}

ChannelReceiver::ChannelReceiver(Descriptor listener, PeerCheck admits, OversizeReport onOversize)
    : listener_(std::move(listener)),
      admits_(std::move(admits)),
      onOversize_(std::move(onOversize)),
      packet_(1 + kBytesPerPacket) {}

std::optional<std::string> ChannelReceiver::receive(const Wakeup& stop) {
  std::vector<pollfd> watched;
  for (;;) {
    // The flag is looked at first: whatever was sent before it was raised shows in the same pass.
    watched.assign({{stop.descriptor().get(), POLLIN}, {listener_.get(), POLLIN}});
    for (const Connection& each : connections_) watched.push_back({each.socket.get(), POLLIN});
    if (::poll(watched.data(), watched.size(), -1) <= 0) continue;

    const auto first = watched.begin() + 2;
    const auto ready = std::find_if(first, watched.end(), [](pollfd e) { return e.revents != 0; });
    if (ready != watched.end()) {
      if (auto message = readPacket(ready - first)) return message;
    } else if (watched[1].revents != 0) {
      accept();
    } else {
      return std::nullopt;
    }
  }
}

void ChannelReceiver::accept() {
  Descriptor socket(::accept4(listener_.get(), nullptr, nullptr, kSocketFlags));
  if (!socket) {
    // Out of descriptors, the listener stays readable; do not spin on it.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } else if (const auto peer = admittedPeer(socket, admits_)) {
    connections_.push_back({std::move(socket), *peer});
  }
}

std::optional<std::string> ChannelReceiver::readPacket(size_t connection) {
  Connection& from = connections_[connection];
  const ssize_t size = ::recv(from.socket.get(), packet_.data(), packet_.size(), 0);
  if (size < 0 && (errno == EAGAIN || errno == EINTR)) return std::nullopt;
  if (size <= 0) {
    drop(connection);
    return std::nullopt;
  }
  const std::string_view bytes(packet_.data() + 1, size - 1);
  const bool ends = packet_[0] & kEnds;
  if (packet_[0] & kBegins) release(from);
  // A message of one packet is returned at once, and so never held.
  if (ends && from.room == 0) return std::string(bytes);
  if (from.room == 0) setRoomAside(from);
  if (from.message.size() + bytes.size() > from.room) {
    if (onOversize_) onOversize_(from.peer, from.room);
    drop(connection);
    return std::nullopt;
  }
  from.message.append(bytes);
  if (!ends) return std::nullopt;
  std::string message = std::move(from.message);
  release(from);
  return message;
}

// All the room at once: growing step by step would hold the old and the new copy together. Only
// the pages that are written take memory.
void ChannelReceiver::setRoomAside(Connection& connection) {
  connection.room = kLongestMessage - roomSetAside_;
  roomSetAside_ += connection.room;
  connection.message.reserve(connection.room);
}

void ChannelReceiver::release(Connection& connection) {
  roomSetAside_ -= std::exchange(connection.room, 0);
  connection.message = {};
}

void ChannelReceiver::drop(size_t connection) {
  release(connections_[connection]);
  connections_.erase(connections_.begin() + static_cast<ptrdiff_t>(connection));
}

}  // namespace gsk::os
