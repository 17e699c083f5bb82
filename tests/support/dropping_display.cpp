#include "tests/support/dropping_display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/support/display_listener.h"

namespace gsk::test {
namespace {

/** The fixed part of a connection's opening, and of the server's answer to it. */
constexpr size_t kOpeningHead = 12;
constexpr size_t kAnswerHead = 8;

/** Appends exactly `count` bytes read from the socket; false if it closed first. */
bool readInto(int socket, std::string& bytes, size_t count) {
  const size_t wanted = bytes.size() + count;
  while (bytes.size() < wanted) {
    char block[4096];
    const ssize_t read = ::read(socket, block, std::min(sizeof block, wanted - bytes.size()));
    if (read <= 0) return false;
    bytes.append(block, static_cast<size_t>(read));
  }
  return true;
}

bool sendAll(int socket, const std::string& bytes) {
  for (size_t sent = 0; sent < bytes.size();) {
    const ssize_t now = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (now <= 0) return false;
    sent += static_cast<size_t>(now);
  }
  return true;
}

/** A number of two bytes in the order that the opening's first byte names. */
size_t twoBytes(const std::string& bytes, size_t at) {
  const auto high = static_cast<uint8_t>(bytes[at + (bytes[0] == 'B' ? 0 : 1)]);
  const auto low = static_cast<uint8_t>(bytes[at + (bytes[0] == 'B' ? 1 : 0)]);
  return size_t{high} << 8 | low;
}

size_t padded(size_t length) {
  return (length + 3) & ~size_t{3};
}

/** Relays the opening and its answer; the client can write nothing after that answer. */
void answerAndDrop(int client, const std::string& server) {
  std::string opening;
  if (!readInto(client, opening, kOpeningHead) ||
      !readInto(client, opening, padded(twoBytes(opening, 6)) + padded(twoBytes(opening, 8)))) {
    return;
  }
  const int relayed = connectToServer(server);
  std::string answer;
  if (relayed >= 0 && sendAll(relayed, opening) && readInto(relayed, answer, kAnswerHead)) {
    // The answer's length, in units of four bytes, is in the client's byte order too.
    std::string order = opening.substr(0, 1) + answer;
    if (readInto(relayed, answer, 4 * twoBytes(order, 1 + 6))) {
      // Before the answer goes: from here on, whatever the client writes is refused.
      ::shutdown(client, SHUT_RD);
      sendAll(client, answer);
    }
  }
  ::close(relayed);
}

[[noreturn]] void serve(int listener, const std::string& server) {
  // Kept open: a client that read the end of the connection would not write to it.
  std::vector<int> taken;
  for (;;) {
    const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    answerAndDrop(client, server);
    taken.push_back(client);
  }
}

}  // namespace

DroppingDisplay::DroppingDisplay()
    : server_(
          {.program = "Xvfb", .arguments = {"-displayfd", "1", "-nolisten", "tcp", "-noreset"}}) {
  const std::string server = server_.awaitLine();
  relay_.emplace([listener = listener_.local(), server] { serve(listener, server); });
}

}  // namespace gsk::test
