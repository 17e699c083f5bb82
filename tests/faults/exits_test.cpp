// The sample game quits at random moments while windows show on every road.

#include <algorithm>
#include <map>

#include "common/base/text.h"
#include "platform/os/files.h"
#include "sandbox/stage/programs.h"
#include "sandbox/stage/screen.h"
#include "tests/faults/faults.h"

namespace gsk::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kLongestExit = 2s;
/** How long after every road shows a window the game may quit. */
constexpr auto kLongestShow = 2s;

/** A road, the program of the kit whose windows stand for it, and the sample game's menu items that
 *  open one of them. The account library's windows belong to the game, through the sample game's
 *  gallery of them. */
struct Road {
  const char* name;
  const char* program;
  std::vector<std::string> items;
};

const Road kRoads[] = {
    {"launcher", "Castellan", {"login.window", "pay.small", "agreement.privacy", "notice.user"}},
    {"bridge", "Tendril", {"shop.open", "bulletin.open", "portal.open"}},
    {"account",
     "SampleGame",
     {"gallery.web", "gallery.dialog", "gallery.consent", "gallery.message", "gallery.loading"}},
};

/** The menu items whose windows show a page that the services can drive, by that page's name. */
const std::map<std::string, std::string> kPagesOfItems{
    {"bulletin.open", "bulletin"}, {"portal.open", "portal"}, {"gallery.web", "zk-account"}};

/** What such a page asks the player, which the kit answers at once. */
const std::string kPageDialogs[] = {"alert('Gift claimed')", "confirm('Leave the queue?')",
                                    "prompt('Your name', 'Wren')"};

class SampleGame {
 public:
  explicit SampleGame(Stage& stage) : game_(os::Command{.program = stage.kit() / "SampleGame"}) {
    awaitLine("game: started");
    await("the game's window", [&] {
      for (const ShownWindow& shown : shownWindows()) {
        if (shown.process == process().id()) window_ = shown.id;
      }
      return window_ != 0;
    });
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
  /** Its own window, which shows no road. */
  uint64_t window() const { return window_; }

 private:
  Companion game_;
  uint64_t window_ = 0;
};

/** The roads that have no window on the screen. */
std::vector<std::string> roadsWithoutWindows(const Stage& stage, SampleGame& game) {
  const std::vector<ShownWindow> shown = shownWindows();
  std::vector<std::string> missing;
  for (const Road& road : kRoads) {
    const std::vector<os::ProcessId> processes = stage.processes(road.program);
    const bool shows = std::ranges::any_of(shown, [&](const ShownWindow& window) {
      return window.id != game.window() && std::ranges::count(processes, window.process) != 0;
    });
    if (!shows) missing.emplace_back(road.name);
  }
  return missing;
}

void printProcesses(const std::vector<os::ProcessId>& processes) {
  for (const os::ProcessId process : processes) {
    std::string command = os::readFile(fmt::format("/proc/{}/cmdline", process)).value_or("");
    std::ranges::replace(command, '\0', ' ');
    std::cerr << process << ": " << command << "\n";
  }
}

using GameExits = StagedTest;

TEST_F(GameExits, GameExitsAtOnceWithWindowsOnEveryRoadAndLeavesNothingBehind) {
  const int exits = faultRounds();
  long long longestExit = 0;
  long long longestCleanUp = 0;
  long long longestOpening = 0;
  long long exitTimes = 0;
  int slow = 0;
  std::map<std::string, int> chosen;
  int dialogs = 0;
  for (int round = 0; round < exits && !HasFailure(); ++round) {
    SampleGame game(stage);
    game.choose("launcher.start");
    const auto opened = std::chrono::steady_clock::now();
    std::vector<std::string> pages;
    for (const Road& road : kRoads) {
      const std::string& item = road.items.at(
          static_cast<size_t>(randomBetween(0, static_cast<int>(road.items.size()) - 1)));
      game.choose(item);
      ++chosen[item];
      if (kPagesOfItems.contains(item)) pages.push_back(kPagesOfItems.at(item));
    }
    std::vector<std::string> missing;
    const bool allShow = waitUntil([&] {
      game.drain();
      return (missing = roadsWithoutWindows(stage, game)).empty();
    });
    ASSERT_TRUE(allShow) << "round " << round << ": no window on the roads " << join(missing, ", ");
    longestOpening = std::max(longestOpening, millisecondsSince(opened));

    // The moment: while the windows show, their pages load and their animations run, and one of
    // their pages asks the player something.
    const auto shown = std::chrono::steady_clock::now();
    const int moment =
        randomBetween(0, static_cast<int>(std::chrono::milliseconds(kLongestShow).count()));
    const int asking = randomBetween(0, moment);
    bool asked = pages.empty();
    while (millisecondsSince(shown) < moment) {
      game.drain();
      if (!asked && millisecondsSince(shown) >= asking) {
        const std::string& page =
            pages.at(static_cast<size_t>(randomBetween(0, static_cast<int>(pages.size()) - 1)));
        services.runInPage(page, kPageDialogs[randomBetween(0, std::size(kPageDialogs) - 1)]);
        asked = true;
        ++dialogs;
      }
      pauseAtRandom(50ms);
    }
    missing = roadsWithoutWindows(stage, game);
    ASSERT_TRUE(missing.empty()) << "round " << round << ": the windows on the roads "
                                 << join(missing, ", ") << " closed before the game quit";

    const auto quit = std::chrono::steady_clock::now();
    game.choose("game.quit");
    ASSERT_TRUE(game.process().wait(kPatience)) << "round " << round << ": the game hangs";
    const long long exitTime = millisecondsSince(quit);
    EXPECT_EQ(game.process().exitCode(), 0) << "round " << round;
    EXPECT_LE(exitTime, std::chrono::milliseconds(kLongestExit).count())
        << "round " << round << ": the game took that long to exit";
    slow += exitTime > std::chrono::milliseconds(kLongestExit).count();
    longestExit = std::max(longestExit, exitTime);
    exitTimes += exitTime;

    std::vector<os::ProcessId> left;
    const bool cleanedUp = waitUntil([&] { return (left = stage.descendants()).empty(); }, 10s);
    longestCleanUp = std::max(longestCleanUp, millisecondsSince(quit));
    EXPECT_TRUE(cleanedUp) << "round " << round << ": left behind " << left.size() << " processes";
    if (!cleanedUp) printProcesses(left);
  }
  figure("game exits with a window on every road", exits);
  figure("exits with a page's dialog just raised", dialogs);
  figure("exits over 2 s", slow);
  figure("exit time: mean / longest (ms)",
         fmt::format("{} / {}", exitTimes / std::max(exits, 1), longestExit));
  figure("longest until every process of the kit had ended (ms)", longestCleanUp);
  figure("longest until every road showed a window (ms)", longestOpening);
  std::vector<std::string> counts;
  counts.reserve(chosen.size());
  for (const auto& [item, count] : chosen) counts.push_back(fmt::format("{} {}", item, count));
  figure("windows opened", join(counts, ", "));
}

}  // namespace
}  // namespace gsk::test
