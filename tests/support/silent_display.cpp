#include "tests/support/silent_display.h"

#include <poll.h>
#include <sys/socket.h>

#include <vector>

namespace gsk::test {
namespace {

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
  if (answer == Answer::FirstByte) {
    server_.emplace(
        [local = listener_.local(), tcp = listener_.tcp()] { answerFirstBytes(local, tcp); });
  }
}

}  // namespace gsk::test
