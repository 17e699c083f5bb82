#pragma once

#include <chrono>
#include <string>

namespace gsk::x11 {

/** Whether the kept environment names a display. Without one no window of the kit can open, which
 *  a start call can tell at once; whether a named display answers only a connection can tell.
 *  Any thread. */
bool displayNamed();

/** Whether the display that `name` names answers a connection within the time given. It sends the
 *  opening of a connection and waits for the server's first byte, whatever that says: a refusal
 *  of the credentials is an answer too. A name of a kind that it cannot reach is taken to answer,
 *  so that the connection proper decides. Blocks for as long as `within`. */
bool displayAnswers(const std::string& name, std::chrono::milliseconds within);

}  // namespace gsk::x11
