// The seed that a fault run prints repeats it.

#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "tests/faults/faults.h"

namespace gsk::test {
namespace {

TEST(FaultSeed, RepeatsTheDrawsOfAThreadThatDrawsBesideTheMainOne) {
  constexpr size_t kDraws = 1'000'000;
  const auto draw = [] {
    randomness().seed(1234);
    std::vector<int> main(kDraws);
    std::vector<int> beside(kDraws);
    std::latch start(2);
    std::jthread other([&, draws = randomnessForAThread()]() mutable {
      start.arrive_and_wait();
      for (int& number : beside) number = randomBetween(0, 1 << 20, draws);
    });
    start.arrive_and_wait();
    for (int& number : main) number = randomBetween(0, 1 << 20);
    other.join();
    return std::pair(main, beside);
  };
  const auto first = draw();
  // Compared whole, a difference would print a million numbers.
  EXPECT_TRUE(draw() == first);
}

// A fault that strikes beside the run, such as the killer of a host, takes its moment from numbers
// of its own: one drawn from the run's would move every later draw of the run, by whenever it came.
TEST(FaultSeed, AFaultThatStrikesAtRandomLeavesTheRunsDrawsToItsSeed) {
  constexpr size_t kDraws = 1000;
  const auto drawAfter = [](const std::function<void()>& beside) {
    randomness().seed(1234);
    beside();
    std::vector<int> numbers(kDraws);
    for (int& number : numbers) number = randomBetween(0, 1 << 20);
    return numbers;
  };
  const auto struck = drawAfter([] { strikeAtRandom(std::chrono::milliseconds(5), [] {}).join(); });
  // What the strike may take of the run's numbers: one, to seed its own.
  EXPECT_TRUE(drawAfter([] { randomnessForAThread(); }) == struck);
}

}  // namespace
}  // namespace gsk::test
