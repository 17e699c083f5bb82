#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/datagram_socket.h"
#include "platform/os/files.h"

namespace gsk::os {
namespace fs = std::filesystem;
namespace {

constexpr char kExtension[] = ".mailbox";

// By way of the folder's descriptor, because its own path may be longer than an address can be.
class Address {
 public:
  Address(const Descriptor& folder, const std::string& name) {
    const std::string path =
        "/proc/self/fd/" + std::to_string(folder.get()) + "/" + name + kExtension;
    path.copy(address_.sun_path, sizeof address_.sun_path - 1);
  }

  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address_); }
  static constexpr socklen_t kSize = sizeof(sockaddr_un);

 private:
  sockaddr_un address_{.sun_family = AF_UNIX};
};

Descriptor newSocket() {
  return Descriptor(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
}

// A killed process leaves its mailbox behind. A young one may still be in the making.
void removeAbandoned(const fs::path& path, const Descriptor& folder) {
  std::error_code error;
  const auto aMinuteAgo = fs::file_time_type::clock::now() - std::chrono::minutes(1);
  for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
    if (entry.path().extension() != kExtension || entry.last_write_time(error) > aMinuteAgo)
      continue;
    const Descriptor probe = newSocket();
    const Address address(folder, entry.path().stem().string());
    if (::connect(probe.get(), address.get(), Address::kSize) != 0 && errno == ECONNREFUSED) {
      fs::remove(entry.path(), error);
    }
  }
}

}  // namespace

std::unique_ptr<DatagramSocket> DatagramSocket::bind(const std::string& name,
                                                     std::chrono::milliseconds sendTimeout) {
  const auto path = privateRuntimeFolder();
  if (!path) return nullptr;
  Descriptor folder(::open(path->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  removeAbandoned(*path, folder);

  Descriptor socket = newSocket();
  const int on = 1;
  const timeval limit{sendTimeout.count() / 1000, sendTimeout.count() % 1000 * 1000};
  if (::setsockopt(socket.get(), SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0 ||
      ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) != 0 ||
      ::bind(socket.get(), Address(folder, name).get(), Address::kSize) != 0) {
    return nullptr;
  }
  return std::unique_ptr<DatagramSocket>(
      new DatagramSocket(std::move(folder), std::move(socket), name));
}

DatagramSocket::~DatagramSocket() {
  ::unlinkat(folder_.get(), (name_ + kExtension).c_str(), 0);
}

DatagramSocket::SendResult DatagramSocket::sendTo(const std::string& name,
                                                  std::string_view bytes) const {
  const Address address(folder_, name);
  while (::sendto(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL, address.get(),
                  Address::kSize) < 0) {
    if (errno != EINTR) return errno == EAGAIN ? SendResult::TimedOut : SendResult::NoReceiver;
  }
  return SendResult::Sent;
}

std::optional<DatagramSocket::Datagram> DatagramSocket::receive(size_t mostBytes) const {
  std::string bytes(mostBytes, '\0');
  iovec data{bytes.data(), bytes.size()};
  // Room for the credentials alone, so that descriptors sent along are discarded.
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
  msghdr message{
      .msg_iov = &data, .msg_iovlen = 1, .msg_control = control, .msg_controllen = sizeof control};
  const ssize_t size = ::recvmsg(socket_.get(), &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
  const cmsghdr* header = size < 0 ? nullptr : CMSG_FIRSTHDR(&message);
  if (!header || header->cmsg_type != SCM_CREDENTIALS || message.msg_flags & MSG_TRUNC) {
    return std::nullopt;
  }
  ucred sender{};
  std::memcpy(&sender, CMSG_DATA(header), sizeof sender);
  if (sender.uid != ::getuid()) return std::nullopt;
  bytes.resize(size);
  return Datagram{std::move(bytes), sender.pid};
}

}  // namespace gsk::os
