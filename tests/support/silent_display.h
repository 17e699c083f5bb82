#pragma once

#include <optional>
#include <string>

#include "tests/support/display_listener.h"
#include "tests/support/staged_test.h"

namespace gsk::test {

/** A display that takes connections and never finishes its answer, as a hung X server does. It
 *  listens at one number on the local socket and on loopback TCP, so that every form of name
 *  reaches it: ":N", "unix/:N", "tcp/127.0.0.1:N" and the rest. */
class SilentDisplay {
 public:
  enum class Answer {
    /** Connections wait in its queue, never read. */
    None,
    /** Each connection gets the first byte of a server's answer, and nothing after it. */
    FirstByte,
  };

  explicit SilentDisplay(Answer answer = Answer::None);

  /** ":N" */
  std::string name() const { return ":" + std::to_string(number()); }
  int number() const { return listener_.number(); }

 private:
  const DisplayListener listener_;
  /** A process of its own, as the test forks games. */
  std::optional<GameRun> server_;
};

}  // namespace gsk::test
