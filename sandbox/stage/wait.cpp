#include "sandbox/stage/wait.h"

#include <algorithm>
#include <thread>

#include "common/base/clock.h"

namespace gsk::sandbox {
namespace {

// Per thread: only the game thread may pump.
thread_local std::function<void()> stepBetweenPolls;

}  // namespace

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  using namespace std::chrono_literals;
  for (const Stopwatch waited;;) {
    if (stepBetweenPolls) stepBetweenPolls();
    if (condition()) return true;
    if (waited.elapsed() >= limit) return false;
    // Fine at first, for the benchmarks; coarser later, to leave the machine to what is awaited.
    std::this_thread::sleep_for(
        std::clamp<std::chrono::nanoseconds>(waited.elapsed() / 50, 1ms, 25ms));
  }
}

void await(const std::string& what, const std::function<bool()>& condition,
           std::chrono::milliseconds limit) {
  if (!waitUntil(condition, limit)) throw StepFailure("gave up waiting for " + what);
}

void whileWaiting(std::function<void()> step) {
  stepBetweenPolls = std::move(step);
}

}  // namespace gsk::sandbox
