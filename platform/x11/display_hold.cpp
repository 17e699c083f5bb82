#include "platform/x11/display_hold.h"

#include <poll.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <thread>

#include "platform/os/broken_pipe.h"

namespace gsk::x11 {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kRest = std::chrono::milliseconds(20);

/** Rounded up, so that a wait that runs out has reached the deadline. */
std::chrono::milliseconds left(Clock::time_point deadline) {
  return std::max(std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()),
                  std::chrono::milliseconds(0));
}

/** Whether the server still answers, before the deadline. A connection that the server takes
 *  while it resets goes with the reset. */
bool answersBefore(const Connection& connection, Clock::time_point deadline) {
  xcb_connection_t* const x = connection.get();
  const os::QuietBrokenPipes quiet;
  const xcb_get_input_focus_cookie_t asked = xcb_get_input_focus(x);
  xcb_flush(x);
  pollfd watched{.fd = xcb_get_file_descriptor(x), .events = POLLIN, .revents = 0};
  for (;;) {
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (xcb_poll_for_reply(x, asked.sequence, &reply, &error)) {
      std::free(reply);
      std::free(error);
      return connection && reply;
    }
    if (!connection) return false;
    const int ready = ::poll(&watched, 1, static_cast<int>(left(deadline).count()));
    if (ready == 0 || (ready < 0 && errno != EINTR)) return false;
  }
}

}  // namespace

DisplayHold holdDisplay(const std::string& display, std::chrono::milliseconds patience,
                        std::chrono::milliseconds bound) {
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + bound;
  const Clock::time_point giveUp = start + std::min(patience, bound);
  for (;;) {
    auto connection = std::make_unique<Connection>(display, left(deadline));
    std::optional<ConnectFailure> failure = connection->failure();
    if (!failure) {
      if (answersBefore(*connection, deadline)) return {std::move(connection), std::nullopt};
      using enum ConnectFailure::Kind;
      failure = ConnectFailure{Clock::now() < deadline ? Closed : NoAnswer, display, {}};
    }
    if (Clock::now() >= giveUp) return {nullptr, std::move(failure)};
    std::this_thread::sleep_for(kRest);
  }
}

}  // namespace gsk::x11
