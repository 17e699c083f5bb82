#include "tests/support/environment_churn.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace gsk::test {
namespace {

// Short rounds move the environment most often.
constexpr int kNamesPerRound = 8;
// Made before the constructor returns, as by a thread that has been running for a while.
constexpr uint64_t kChangesBeforeUse = 1000;

}  // namespace

EnvironmentChurn::EnvironmentChurn(int count) {
  // One heap for every thread, as a game may choose, puts what this thread takes beside the
  // environment, so that it soon finds no room to grow where it is.
  ::mallopt(M_ARENA_MAX, 1);
  thread_ = std::jthread([this, count](const std::stop_token& stop) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("GSK_CHURN_" + std::to_string(i));
    const size_t perRound = std::min<size_t>(kNamesPerRound, names.size());
    // Each value is new, and the C library keeps every one it was given.
    for (uint64_t round = 0; !stop.stop_requested(); ++round) {
      const std::string value = "churned " + std::to_string(round);
      const size_t first = round * perRound % names.size();
      for (size_t i = 0; i < perRound; ++i) {
        ::setenv(names[(first + i) % names.size()].c_str(), value.c_str(), 1);
      }
      for (size_t i = 0; i < perRound; ++i) ::unsetenv(names[(first + i) % names.size()].c_str());
      changes_ += 2 * perRound;
    }
  });
  while (changes_ < kChangesBeforeUse) std::this_thread::yield();
}

EnvironmentChurn::~EnvironmentChurn() = default;

}  // namespace gsk::test
