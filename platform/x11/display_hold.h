#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/x11/connection.h"

namespace gsk::x11 {

/** How long a program of the kit keeps trying to reach its display as it starts. */
inline constexpr std::chrono::milliseconds kDisplayPatience = std::chrono::seconds(2);

/** The display that DISPLAY names, where the program's windows go to it through this kind of
 *  server; none where none is named or another platform is chosen for them. */
std::optional<std::string> namedDisplay();

/** A connection to the display, for a program to hold while it starts. A server that resets once
 *  its last client has left, as one does unless told not to, drops the connections that come
 *  meanwhile: a program that starts just as the last programs of an earlier game leave would find
 *  no display, so this one is made again until it holds, for at most `patience`. Once it is made,
 *  the server does not reset while it is held. Null if it could not be made; it does not wait for
 *  a server that never answers. */
std::unique_ptr<Connection> holdDisplay(std::chrono::milliseconds patience = kDisplayPatience);

}  // namespace gsk::x11
