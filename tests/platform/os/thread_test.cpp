#include "platform/os/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>
#include <memory>

#include "sandbox/libraries/thread_limit/thread_limit.h"
#include "tests/support/staged_test.h"

namespace gsk::test {
namespace {

std::string nameOfThread(pid_t thread) {
  std::ifstream file("/proc/self/task/" + std::to_string(thread) + "/comm");
  std::string name;
  std::getline(file, name);
  return name;
}

TEST(ThreadTest, RunsTheBodyOnAThreadNamedForItAndStopsItWhenDropped) {
  std::promise<std::string> name;
  std::atomic<bool> stopped = false;
  {
    os::StartedThread started =
        os::startThread("gsk a very long name", [&](const std::stop_token& stop) {
          name.set_value(nameOfThread(static_cast<pid_t>(::gettid())));
          while (!stop.stop_requested()) std::this_thread::yield();
          stopped = true;
        });
    ASSERT_TRUE(started) << started.refusal;
    EXPECT_TRUE(started.thread.joinable());
    EXPECT_EQ(name.get_future().get(), "gsk a very long");
  }
  EXPECT_TRUE(stopped);
}

TEST(ThreadTest, ARefusedThreadIsAValueAndItsBodyIsDroppedOnTheCaller) {
  GameRun run([] {
    gsk_sandbox_limitThreads(0);
    // A sanitizer's runtime may be refused a thread of its own meanwhile.
    const int before = gsk_sandbox_refusedThreads();
    const auto held = std::make_shared<int>(0);
    bool ran = false;
    const os::StartedThread started = os::startThread("refused", [held, &ran] { ran = true; });
    EXPECT_FALSE(started);
    EXPECT_FALSE(started.thread.joinable());
    EXPECT_NE(started.refusal, "");
    EXPECT_FALSE(os::startDetachedThread("refused", [] {}));
    EXPECT_FALSE(ran);
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_GE(gsk_sandbox_refusedThreads() - before, 2);
  });
  EXPECT_EQ(run.finish(), 0);
}

}  // namespace
}  // namespace gsk::test
