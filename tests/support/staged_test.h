#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "sandbox/stage/stage.h"

namespace gsk::test {

using namespace gsk::sandbox;

/** One run of a game: a copy of this process that runs `body` and then exits as a game does when it
 *  returns from main. A failed expectation or an exception inside gives the exit code 1.
 *
 *  The kit's libraries start once per process and own threads, so a test loads them only inside a
 *  run. Several runs on one stage are restarts of the game. */
class GameRun {
 public:
  explicit GameRun(const std::function<void()>& body);
  GameRun(const GameRun&) = delete;
  /** Kills it if it is still running. */
  ~GameRun();

  os::Process& process() { return *process_; }
  /** Waits for its end and returns the exit code. */
  int finish();
  /** The same, but nothing if it still runs after `limit`, which a test sets to say what hung. */
  std::optional<int> finish(std::chrono::milliseconds limit);

 private:
  std::optional<os::Process> process_;
};

/** A fixture with a stage. Set GSK_KEEP_STAGE to keep its files for a look afterwards. */
class StagedTest : public ::testing::Test {
 protected:
  explicit StagedTest(const StageOptions& options = {}) : stage(options) {}

  /** Runs `body` as a GameRun and expects it to exit with 0. */
  static void play(const std::function<void()>& body);

  Stage stage;
  Services& services = stage.services();
  Player& player = stage.player();
};

/** The memory that a process holds now, by default this one. */
size_t residentBytes(int process = 0);

/** Whether the resident size tells what a process holds. A sanitizer keeps freed memory resident
 *  for a while to catch late uses, so under one a bound on it says nothing of the kit; the counts
 *  that the tests take beside it still do. */
inline constexpr bool kResidentSizeTellsWhatIsHeld =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    false;
#else
    true;
#endif

/** Leaves the kit as on a machine without a login session's runtime folder, where another user has
 *  taken the kit's name in the shared temporary folder first. The cache folder, where the kit turns
 *  instead, gets a path longer than any socket address. */
void strandWithoutRuntimeFolder(const Stage& stage);

/** The same without a display. */
class HeadlessTest : public StagedTest {
 protected:
  HeadlessTest() : StagedTest({.screen = StageOptions::Screen::None}) {}
};

}  // namespace gsk::test
