#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace gsk::test {

/** A thread of the game that sets and unsets variables without a pause for as long as it lives,
 *  as a game may between frames. Each round adds names, which moves the environment to a larger
 *  block and frees the old one under whoever is walking it then. */
class EnvironmentChurn {
 public:
  EnvironmentChurn();
  EnvironmentChurn(const EnvironmentChurn&) = delete;
  ~EnvironmentChurn();

  /** How many variables it has set or unset so far. */
  uint64_t changes() const { return changes_; }

 private:
  std::atomic<uint64_t> changes_ = 0;
  std::jthread thread_;
};

}  // namespace gsk::test
