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

}  // namespace
}  // namespace gsk::test
