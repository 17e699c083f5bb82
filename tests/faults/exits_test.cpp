// The sample game quits at random moments, with windows open or opening on every road.

#include <algorithm>

#include "platform/os/files.h"
#include "sandbox/stage/programs.h"
#include "tests/faults/faults.h"

namespace gsk::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kLongestExit = 2s;

/** Menu items of the sample game that open a window, by road. */
const std::vector<std::vector<std::string>> kWindowsByRoad = {
    {"login.window", "pay.small", "agreement.privacy", "notice.user"},
    {"shop.open", "bulletin.open", "portal.open"},
    // The account library's windows, through the sample game's gallery of them.
    {"gallery.web", "gallery.dialog", "gallery.consent", "gallery.message", "gallery.loading"},
};

class SampleGame {
 public:
  explicit SampleGame(Stage& stage) : game_(os::Command{.program = stage.kit() / "SampleGame"}) {
    awaitLine("game: started");
  }

  void choose(const std::string& item) { game_.writeLine(item); }

  void awaitLine(const std::string& start) {
    await("the game to say " + start, [&] {
      while (auto line = game_.pollLine()) {
        if (line->starts_with(start)) return true;
      }
      return false;
    });
  }

  /** Drops what it has said, so that it never waits for a full pipe. */
  void drain() {
    while (game_.pollLine()) {
    }
  }

  os::Process& process() { return game_.process(); }

 private:
  Companion game_;
};

using GameExits = StagedTest;

TEST_F(GameExits, GameExitsAtOnceAndLeavesNothingBehind) {
  const int exits = faultRounds();
  long longestExit = 0;
  long longestCleanUp = 0;
  long exitTimes = 0;
  int slow = 0;
  for (int round = 0; round < exits && !HasFailure(); ++round) {
    SampleGame game(stage);
    game.choose("launcher.start");
    for (const auto& road : kWindowsByRoad) {
      game.choose(road[static_cast<size_t>(randomBetween(0, static_cast<int>(road.size()) - 1))]);
    }
    // The moment: while the launcher and the host start, while the pages load, or once they show.
    const auto opened = std::chrono::steady_clock::now();
    const int moment = randomBetween(0, 6000);
    while (millisecondsSince(opened) < moment) {
      game.drain();
      pauseAtRandom(100ms);
    }

    const auto quit = std::chrono::steady_clock::now();
    game.choose("game.quit");
    ASSERT_TRUE(game.process().wait(kPatience)) << "round " << round << ": the game hangs";
    const long exitTime = millisecondsSince(quit);
    EXPECT_EQ(game.process().exitCode(), 0) << "round " << round;
    EXPECT_LE(exitTime, 2000) << "round " << round << ": the game took that long to exit";
    slow += exitTime > std::chrono::milliseconds(kLongestExit).count();
    longestExit = std::max(longestExit, exitTime);
    exitTimes += exitTime;

    std::vector<os::ProcessId> left;
    const bool cleanedUp = waitUntil([&] { return (left = stage.descendants()).empty(); }, 10s);
    const long cleanUpTime = millisecondsSince(quit);
    longestCleanUp = std::max(longestCleanUp, cleanUpTime);
    EXPECT_TRUE(cleanedUp) << "round " << round << ": left behind " << left.size()
                           << " processes, the first " << left.front();
    if (!cleanedUp) {
      for (const os::ProcessId process : left) {
        std::string command = os::readFile(fmt::format("/proc/{}/cmdline", process)).value_or("");
        std::ranges::replace(command, '\0', ' ');
        std::cerr << process << ": " << command << "\n";
      }
    }
  }
  figure("game exits", exits);
  figure("exits over 2 s", slow);
  figure("exit time: mean / longest (ms)",
         fmt::format("{} / {}", exitTimes / std::max(exits, 1), longestExit));
  figure("longest until every process of the kit had ended (ms)", longestCleanUp);
}

}  // namespace
}  // namespace gsk::test
