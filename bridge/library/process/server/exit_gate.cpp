#include "bridge/library/process/server/exit_gate.h"

#include <atomic>
#include <cstdlib>
#include <thread>

#include "common/base/clock.h"
#include "common/base/guarded.h"
#include "platform/os/process.h"

namespace gsk::tendril {
namespace {

using namespace std::chrono_literals;

constexpr auto kLongestWait = 200ms;

std::atomic<bool> exiting = false;
std::atomic<int> stepsRunning = 0;

void closeGate() {
  if (exiting.exchange(true)) return;
  const Stopwatch waited;
  while (stepsRunning != 0 && waited.elapsed() < kLongestWait) std::this_thread::sleep_for(1ms);
}

}  // namespace

void closeGateAtExit() {
  std::atexit(closeGate);
  // That handler runs after those registered later, but thread-local objects go before them all.
  struct Guard {
    ~Guard() { closeGate(); }
  };
  if (os::isMainThread()) {
    thread_local const Guard guard;
  }
}

void unlessExiting(const std::function<void()>& step) {
  ++stepsRunning;
  if (!exiting) guarded(step);
  --stepsRunning;
}

}  // namespace gsk::tendril
