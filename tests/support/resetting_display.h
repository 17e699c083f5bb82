#pragma once

#include <array>
#include <optional>
#include <string>

#include "sandbox/stage/programs.h"
#include "tests/support/staged_test.h"

namespace gsk::test {

/** A display server that resets each time its last client leaves, as one does unless told not to,
 *  and programs that keep coming and going on it, so that it resets all the time. Each visitor is a
 *  process of its own: as a thread of the test, it would be copied into every game that the test
 *  forks in the midst of a connection, with whatever lock it held then. DISPLAY names it. */
class ResettingDisplay {
 public:
  ResettingDisplay();

  const std::string& name() const { return name_; }

 private:
  Companion server_;
  std::string name_;
  std::array<std::optional<GameRun>, 3> visitors_;
};

}  // namespace gsk::test
