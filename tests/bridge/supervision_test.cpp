#include <gmock/gmock.h>

#include <future>

#include "bridge/library/process/sdk_thread.h"
#include "bridge/library/process/server/host_supervisor.h"
#include "common/base/clock.h"
#include "common/base/immortal.h"
#include "sandbox/stage/plain_game.h"

namespace gsk::tendril {
namespace {

using namespace std::chrono_literals;
using sandbox::Inbox;
using ::testing::ElementsAre;

TEST(N7SDKThread, RunsTasksInOrderFromStartUntilStop) {
  Inbox<int> ran;
  std::promise<void> release;
  auto queued = std::make_shared<int>(3);
  const std::weak_ptr<int> watch = queued;
  {
    N7SDKThread worker;
    worker.post([&] { ran.put(1), throw std::runtime_error("must not end the thread"); });
    worker.post([&] { ran.put(2), release.get_future().wait(); });
    worker.post([&, queued = std::move(queued)] { ran.put(*queued); });
    worker.start();
    worker.start();
    ran.await(2);
    worker.stop();
  }
  release.set_value();
  sandbox::await("the thread to end", [&] { return watch.expired(); });
  EXPECT_THAT(ran.all(), ElementsAre(1, 2));
}

TEST(HostSupervisor, EveryThirdRestartWaitsAndAFailedStartCountsAsAnExit) {
  static constexpr auto kPause = 2s;
  static Immortal<Inbox<int64_t>> exits;
  static const Stopwatch clock;
  static Immortal<HostSupervisor> supervisor(
      HostSupervisor::Hooks{.command = [] { return os::Command{"/no/such/host"}; },
                            .onExit = [] { exits->put(clock.elapsed() / kPause); },
                            .onRestart = [] {}},
      kPause);
  supervisor->start();
  std::vector<int64_t> pausesBefore = exits->await(7);
  supervisor->stop();
  pausesBefore.resize(7);
  EXPECT_THAT(pausesBefore, ElementsAre(0, 0, 0, 1, 1, 1, 2));
}

}  // namespace
}  // namespace gsk::tendril
