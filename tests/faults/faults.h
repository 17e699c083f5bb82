#pragma once

#include <fmt/format.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "tests/support/staged_test.h"

namespace gsk::test {

/** How many times a fault is repeated: GSK_FAULT_ROUNDS, or `usual`. */
int faultRounds(int usual = 100);

/** The run's random numbers, seeded from GSK_FAULT_SEED or the clock. The seed is printed, so that
 *  a failing run can be repeated. Draw from them on one thread only: draws that threads take
 *  in turn come in an order that timing picks, and the seed no longer repeats the run. */
std::mt19937& randomness();

/** Random numbers for another thread, seeded by a draw from the run's. */
std::mt19937 randomnessForAThread();

/** A whole number from `low` to `high`. */
int randomBetween(int low, int high, std::mt19937& from = randomness());

/** Sleeps for a random time of at most `longest`: the moment at which a fault strikes. */
void pauseAtRandom(std::chrono::milliseconds longest, std::mt19937& from = randomness());

/** Runs `fault` on a thread of its own after a random pause of at most `longest`: a fault that
 *  strikes while the calling thread goes on. Its pause is drawn from numbers of its own, so that
 *  the run's draws stay those that its seed makes. */
std::jthread strikeAtRandom(std::chrono::milliseconds longest, std::function<void()> fault);

/** Prints a figure for the report, as "figure: name = value". */
template <class Value>
void figure(const std::string& name, const Value& value) {
  fmt::print("figure: {} = {}\n", name, value);
  std::fflush(stdout);
}

/** Milliseconds since `start`. */
inline long long millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

/** Counts something in whichever process of the run it happens; `tallies` in the test sums it. A
 *  stage must exist, since the counts are kept in its files. */
void tally(const std::string& name, long amount = 1);
long tallied(const std::string& name);

/** Whether the process is stopped by a signal, as SIGSTOP leaves it. */
bool isStopped(os::ProcessId process);

/** Stops a process that need not be a child and waits until it is stopped. */
void suspend(os::ProcessId process);

}  // namespace gsk::test
