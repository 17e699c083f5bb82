#include "platform/os/parent_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "tests/support/staged_test.h"

namespace gsk::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(ParentWatchTest, AnEndWithinItsBoundComesWhileTheProcessIsStuck) {
  EXPECT_FALSE(os::endWithin(100ms, "", 3)) << "without the watch's timer";
  const Clock::time_point start = Clock::now();
  GameRun run([] {
    ASSERT_TRUE(os::endWhenParentEnds(10s, "the parent has gone\n", 2));
    ASSERT_TRUE(os::endWithin(200ms, "the end takes too long\n", 3));
    // A later call does not move the end.
    ASSERT_TRUE(os::endWithin(1h, "", 4));
    // Stuck for good, as in a library that waits for a thread the system refused. A wait on a
    // condition, which the thread sanitizer also lets the signal reach.
    std::mutex mutex;
    std::condition_variable never;
    std::unique_lock lock(mutex);
    never.wait(lock, [] { return false; });
  });
  EXPECT_EQ(run.finish(), 3);
  EXPECT_LT(Clock::now() - start, 5s);
}

}  // namespace
}  // namespace gsk::test
