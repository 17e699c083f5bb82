#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace gsk::test {

/** A thread of the game that sets and unsets variables without a pause for as long as it lives,
 *  as a game may between frames. Each round sets a few of its names to a new value, which moves
 *  the environment to a larger block and frees the old one under whoever is walking it then, and
 *  removes them again; the next round takes the next few. */
class EnvironmentChurn {
 public:
  /** The names it changes are "GSK_CHURN_" and a number below `names`. It is under way when this
   *  returns. */
  explicit EnvironmentChurn(int names = 48);
  EnvironmentChurn(const EnvironmentChurn&) = delete;
  ~EnvironmentChurn();

  /** How many variables it has set or unset so far. */
  uint64_t changes() const { return changes_; }

 private:
  std::atomic<uint64_t> changes_ = 0;
  std::jthread thread_;
};

}  // namespace gsk::test
