#include "tests/support/resetting_display.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/support/display_listener.h"

namespace gsk::test {
namespace {

using Clock = std::chrono::steady_clock;

/** A connection taken, and the one made for it to the server that does not reset. */
struct Relayed {
  int client;
  int server;
};

/** Passes on what the socket has, if anything; false once it has closed. */
bool pass(const pollfd& from, int to) {
  if (from.revents == 0) return true;
  char buffer[1 << 16];
  const ssize_t read = ::read(from.fd, buffer, sizeof buffer);
  for (ssize_t written = 0; read > 0 && written < read;) {
    const ssize_t now = ::send(to, buffer + written, read - written, MSG_NOSIGNAL);
    if (now <= 0) return false;
    written += now;
  }
  return read > 0;
}

[[noreturn]] void relay(int listener, const std::string& server, std::chrono::milliseconds down) {
  std::vector<Relayed> connections;
  Clock::time_point upAgain;
  for (;;) {
    std::vector<pollfd> watched{{.fd = listener, .events = POLLIN, .revents = 0}};
    for (const Relayed& each : connections) {
      watched.push_back({.fd = each.client, .events = POLLIN, .revents = 0});
      watched.push_back({.fd = each.server, .events = POLLIN, .revents = 0});
    }
    if (::poll(watched.data(), watched.size(), -1) <= 0) continue;

    // Those that left go first, as for the server, which resets before it takes the next.
    std::vector<Relayed> staying;
    for (size_t index = 0; index < connections.size(); ++index) {
      const Relayed& each = connections[index];
      if (pass(watched[1 + 2 * index], each.server) && pass(watched[2 + 2 * index], each.client)) {
        staying.push_back(each);
      } else {
        ::close(each.client);
        ::close(each.server);
      }
    }
    if (!connections.empty() && staying.empty()) upAgain = Clock::now() + down;
    connections = std::move(staying);

    if ((watched[0].revents & POLLIN) == 0) continue;
    const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    const int relayed = Clock::now() < upAgain ? -1 : connectToServer(server);
    if (relayed < 0) {
      ::close(client);
    } else {
      connections.push_back({client, relayed});
    }
  }
}

}  // namespace

ResettingDisplay::ResettingDisplay(std::chrono::milliseconds down)
    : server_(
          {.program = "Xvfb", .arguments = {"-displayfd", "1", "-nolisten", "tcp", "-noreset"}}),
      name_(":" + std::to_string(listener_.number())) {
  const std::string server = server_.awaitLine();
  relay_.emplace([listener = listener_.local(), server, down] { relay(listener, server, down); });
  ::setenv("DISPLAY", name_.c_str(), 1);
}

}  // namespace gsk::test
