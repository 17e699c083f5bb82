#pragma once

#include <optional>
#include <string>

#include "sandbox/stage/programs.h"
#include "tests/support/display_listener.h"
#include "tests/support/staged_test.h"

namespace gsk::test {

/** A display server that answers the opening of each connection in full, from a real server, and
 *  reads nothing after it: the client's next write meets a connection whose server end has gone,
 *  as when a server drops a connection just as the client writes to it, and raises SIGPIPE in a
 *  process that does not ignore it. Where a real server's close comes first, libxcb reads the end
 *  of the connection before it writes, so this end stays open for reading. It listens at the local
 *  socket only, from a process of its own. */
class DroppingDisplay {
 public:
  DroppingDisplay();

  /** ":N" */
  std::string name() const { return ":" + std::to_string(listener_.number()); }

 private:
  Companion server_;
  const DisplayListener listener_;
  std::optional<GameRun> relay_;
};

}  // namespace gsk::test
