#pragma once

#include <vector>

#include "platform/os/process.h"

namespace gsk::test {

/** Loops that keep cores busy, each a process of its own, for as long as this object lives. They
 *  end with the thread that made them, so a test that dies without unwinding (a crash, an abort, a
 *  kill) takes them along: make them on a thread that lives as long as the object. */
class BusyCores {
 public:
  explicit BusyCores(int count);
  BusyCores(const BusyCores&) = delete;
  ~BusyCores();

  const std::vector<os::ProcessId>& loops() const { return loops_; }

 private:
  std::vector<os::ProcessId> loops_;
};

}  // namespace gsk::test
