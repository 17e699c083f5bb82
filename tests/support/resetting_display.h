#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "sandbox/stage/programs.h"
#include "tests/support/display_listener.h"
#include "tests/support/staged_test.h"

namespace gsk::test {

/** A display server that resets each time its last client leaves, as one does unless told not to,
 *  and is down for a while each time: a connection that comes meanwhile is taken and dropped at
 *  once, which a real server does to one that comes just as it resets. There that is a matter of
 *  a few microseconds, so a program that lets go of the display just before Qt connects is caught
 *  now and then; here it is caught every time. It relays what the connections that it keeps carry
 *  to a server that does not reset, from a process of its own: as a thread of the test, it would
 *  be copied into every game that the test forks in the midst of a relay. DISPLAY names it. */
class ResettingDisplay {
 public:
  explicit ResettingDisplay(std::chrono::milliseconds down = std::chrono::milliseconds(500));

  const std::string& name() const { return name_; }

 private:
  Companion server_;
  const DisplayListener listener_;
  const std::string name_;
  std::optional<GameRun> relay_;
};

}  // namespace gsk::test
