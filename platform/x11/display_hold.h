#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/x11/connection.h"
#include "platform/x11/display_name.h"

namespace gsk::x11 {

/** How long a connection refused or dropped as the server resets is made again. */
inline constexpr std::chrono::milliseconds kDisplayPatience = std::chrono::seconds(2);

/** A connection held, or why none could be. */
struct DisplayHold {
  std::unique_ptr<Connection> connection;
  /** Where there is no connection: why the last try failed. */
  std::optional<ConnectFailure> failure;

  explicit operator bool() const { return connection != nullptr; }
};

/** A connection to the display, to hold until Qt has connected. A server that resets once its last
 *  client has left, as one does unless told not to, drops the connections that come meanwhile: a
 *  program that starts just as the last programs of an earlier game leave would find no display,
 *  and Qt ends a process whose connection fails with an abort. So this one is made again until it
 *  holds, for at most `patience`; once it is made, the server does not reset while it is held.
 *  Neither a server that never answers, nor one that stops halfway, holds it for longer than
 *  `bound` in all. */
DisplayHold holdDisplay(const std::string& display,
                        std::chrono::milliseconds patience = kDisplayPatience,
                        std::chrono::milliseconds bound = kConnectBound);

}  // namespace gsk::x11
