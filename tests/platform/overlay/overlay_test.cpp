#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <map>
#include <set>
#include <thread>

#include "common/base/text.h"
#include "platform/gamewindow/game_link.h"
#include "platform/overlay/trellis.h"
#include "sandbox/stage/plain_game.h"
#include "tests/platform/overlay/client/overlay_client.h"
#include "tests/support/resetting_display.h"
#include "tests/support/staged_test.h"

#define TRELLIS(name) GSK_ENTRY(stage.load("Trellis"), name)
#define CLIENT(name) GSK_ENTRY(stage.load("OverlayClient"), name)

namespace gsk::test {
namespace {

using namespace ::testing;
using namespace std::chrono_literals;
using enum WidgetAction;

constexpr Colour kPageColour{246, 247, 251};

Inbox<std::string> calls;

/** The callbacks of one library. */
template <char kName>
struct Client {
  static void ready() { calls.put(fmt::format("{} ready", kName)); }
  static void exit() { calls.put(fmt::format("{} exit", kName)); }
  static void status(int status) { calls.put(fmt::format("{} status {}", kName, status)); }
  static void resize(int, int, int width, int height) {
    calls.put(fmt::format("{} {}x{}", kName, width, height));
  }
};

void expectCalls(const std::vector<std::string>& expected) {
  for (const std::string& call : expected) EXPECT_EQ(calls.next(), call);
}

Colour masked(Colour colour) {
  return {colour.red / 2, colour.green / 2, colour.blue / 2};
}

/** Each "NAME=value" of this process's environment. */
std::set<std::string> environment() {
  std::set<std::string> entries;
  for (char** entry = environ; *entry; ++entry) entries.insert(*entry);
  return entries;
}

/** The entries that only one of the two has. The engine's drawing on the graphics card sets one
 *  for the driver by itself, which the kit has no say in. */
std::vector<std::string> changes(const std::set<std::string>& before,
                                 const std::set<std::string>& after) {
  std::vector<std::string> changed;
  std::ranges::set_symmetric_difference(before, after, std::back_inserter(changed));
  std::erase(changed, "force_s3tc_enable=true");
  return changed;
}

std::string focusedWindow() {
  return runProgram({"xdotool", "getwindowfocus"}).output;
}

class OverlayTest : public StagedTest {
 protected:
  explicit OverlayTest(const StageOptions& options = {}) : StagedTest(options) {
    stage.install(buildFolder() / "doubles/libOverlayClient.so", "libOverlayClient.so");
  }

  template <char kName>
  int init(void* window = nullptr) {
    using C = Client<kName>;
    return TRELLIS(init_Trellis)(window, C::ready, C::exit, C::status, C::resize);
  }

  void onUi(const std::function<void()>& task) { game->onUiThread(task); }
  void act(WidgetAction action, const char* name) {
    onUi([&] { CLIENT(OverlayClient_Do)(action, name); });
  }
  void addPanel(const char* name, PanelKind kind = PanelKind::Mask) {
    onUi([&] { CLIENT(OverlayClient_MakePanel)(name, kind); });
    act(Add, name);
  }
  void addPage() {
    onUi([&] {
      CLIENT(OverlayClient_MakePage)("page", (services.http() + "/pages/welcome.html").c_str());
    });
    act(Add, "page");
  }
  std::string current() {
    std::string name;
    onUi([&] { CLIENT(OverlayClient_Current)(&name); });
    return name;
  }

  /** Near the lower right corner, where no widget draws anything of its own. */
  void awaitColour(Rect area, Colour wanted) {
    await(fmt::format("the colour {} {} {}", wanted.red, wanted.green, wanted.blue), [&] {
      const Colour seen = player.colourAt(area.x + area.width - 3, area.y + area.height - 3);
      return std::abs(seen.red - wanted.red) + std::abs(seen.blue - wanted.blue) <= 4;
    });
  }
  void awaitBounds(const char* name, Rect bounds) {
    await(fmt::format("{} to follow", name), [&] { return player.await(name).bounds == bounds; });
  }
  void awaitText(const char* selector, const char* text) {
    await(fmt::format("{} on {}", text, selector),
          [&] { return player.await(selector).text == text; });
  }

  std::optional<PlainGame> game;
};

TEST_F(OverlayTest, PageAndMaskFollowTheGame) {
  play([&] {
    game.emplace(stage, 900, 600);
    init<'a'>();
    addPanel("mask");
    awaitColour(game->bounds(), masked(PlainGame::kColour));
    addPage();
    awaitColour(game->bounds(), kPageColour);
    act(Add, "mask");
    awaitColour(game->bounds(), masked(kPageColour));

    game->move(31, 47);
    awaitBounds("page", game->bounds());
    game->resize(1100, 700);
    awaitBounds("mask", game->bounds());
    awaitColour(game->bounds(), masked(kPageColour));
    EXPECT_EQ(services.evaluate("welcome", "innerHeight"), 700);
    int height = 0, width = 0;
    TRELLIS(getGameWindowSize_Trellis)(&height, &width);
    EXPECT_EQ(std::pair(height, width), std::pair(700, 1100));

    game->minimise();
    player.awaitGone("mask");
    game->restore();
    awaitBounds("mask", game->bounds());
    awaitColour(game->bounds(), masked(kPageColour));
    game->closeWindow();
    player.awaitGone("mask");
  });
}

// The window manager hides and shows the frame along with the game, whose window it belongs to,
// while the overlay hides and shows it too. A restore that the manager takes before it has finished
// the overlay's hiding must not leave the frame off the screen. How the two meet depends on timing,
// hence the many rounds.
TEST_F(OverlayTest, FrameComesBackEachTimeTheGameIsRestoredAtOnce) {
  constexpr int kRounds = 500;
  play([&] {
    game.emplace(stage, 900, 600);
    init<'a'>();
    addPanel("mask");
    awaitBounds("mask", game->bounds());
    for (int round = 1; round <= kRounds; ++round) {
      game->minimise();
      game->restore();
      await(fmt::format("the mask over the game after restore {}", round), [&] {
        const auto mask = player.find("mask");
        return mask && mask->bounds == game->bounds();
      });
    }
  });
}

TEST_F(OverlayTest, ClientsShareOneLifeCycle) {
  play([&] {
    game.emplace(stage, 900, 600);
    TRELLIS(workAsynPluginThread_Trellis)([] { calls.put("early task"); });
    EXPECT_EQ(init<'a'>(game->handle()), trellis::kStarting);
    expectCalls({"a ready", "a 900x600", "early task"});
    EXPECT_EQ(init<'b'>(), trellis::kRunning);
    EXPECT_EQ(init<'b'>(), trellis::kRunning);
    expectCalls({"b 900x600"});

    addPanel("mask");
    expectCalls({"a status 0", "b status 0"});
    game->resize(800, 500);
    expectCalls({"a 800x500", "b 800x500"});

    TRELLIS(exit_Trellis)();
    expectCalls({"a exit", "b exit", "a status 1", "b status 1"});
    player.awaitGone("mask");
    EXPECT_EQ(init<'a'>(), trellis::kStarting);
    expectCalls({"a ready", "b ready", "a 800x500", "b 800x500"});
    act(Add, "mask");
    player.click("first");
    awaitText("first", "1");
  });
}

/** The last of its ready and exit callbacks that each client has had. */
std::map<char, std::string> lastOfLifeCycle() {
  std::map<char, std::string> last;
  for (const std::string& call : calls.all()) {
    if (call.ends_with(" ready") || call.ends_with(" exit")) last[call[0]] = call.substr(2);
  }
  return last;
}

TEST_F(OverlayTest, AStartAskedForAfterAnEndIsReadyAfterIt) {
  play([&] {
    game.emplace(stage);
    EXPECT_EQ(init<'a'>(), trellis::kStarting);
    expectCalls({"a ready"});
    const std::map<char, std::string> bothReady = {{'a', "ready"}, {'b', "ready"}};
    const auto end = TRELLIS(exit_Trellis);
    const auto start = TRELLIS(init_Trellis);
    using A = Client<'a'>;
    using B = Client<'b'>;
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
      // From the game's thread, faster than the UI thread runs the ends: each start is asked for
      // while the end before it still waits, or while the start before it does.
      end();
      start(nullptr, A::ready, A::exit, A::status, A::resize);
      end();
      start(nullptr, B::ready, B::exit, B::status, B::resize);
      onUi([] {});
      ASSERT_TRUE(waitUntil([&] { return lastOfLifeCycle() == bothReady; }, 5s))
          << "round " << round << ": an end came after the start that followed it";
    }
  });
}

TEST_F(OverlayTest, TopWidgetTakesTheInputUntilItLeaves) {
  play([&] {
    game.emplace(stage);
    init<'a'>();
    addPanel("lower");
    addPanel("upper", PanelKind::Small);
    const Rect area = game->bounds();
    awaitBounds("upper", {area.x + 490, area.y + 300, 300, 200});

    player.click("lower > first");
    player.click("upper > second");
    awaitText("upper > second", "1");
    player.press("Tab");
    player.press("space");
    awaitText("upper > first", "1");
    EXPECT_EQ(player.await("lower > first").text, "0");

    for (const auto& [action, expected] : {std::pair{Close, "lower"},
                                           {Show, "upper"},
                                           {Hide, "lower"},
                                           {Add, "upper"},
                                           {Remove, "lower"},
                                           {Remove, "lower"},
                                           {Add, "upper"},
                                           {Delete, "lower"}}) {
      act(action, "upper");
      EXPECT_EQ(current(), expected) << "after action " << static_cast<int>(action);
    }

    TRELLIS(showFrameWindow_Trellis)(false);
    player.awaitGone("lower");
    TRELLIS(showFrameWindow_Trellis)(true);
    player.await("lower");
    onUi([&] {
      CLIENT(OverlayClient_Do)(Destroy, "lower");
      EXPECT_TRUE(CLIENT(OverlayClient_IsAlive)("lower"));
    });
    player.awaitGone("trellisFrame");
    onUi([&] { EXPECT_FALSE(CLIENT(OverlayClient_IsAlive)("lower")); });
  });
}

TEST_F(OverlayTest, ToastLeavesTheInputWithTheGame) {
  play([&] {
    game.emplace(stage);
    const std::string gameWindow = fmt::format("{}\n", game->window());
    init<'a'>();
    addPanel("toast", PanelKind::Toast);
    player.click("toast > first");
    EXPECT_EQ(current(), "");
    EXPECT_EQ(focusedWindow(), gameWindow);

    addPanel("mask");
    await("the frame to take the focus", [&] { return focusedWindow() != gameWindow; });
    player.click("mask > second");
    awaitText("mask > second", "1");
    act(Close, "mask");
    await("the game to get the focus back", [&] { return focusedWindow() == gameWindow; });
    EXPECT_EQ(player.await("toast > first").text, "0");
  });
}

// The frame hides when it empties, and takes the keyboard again each time it shows.
TEST_F(OverlayTest, KeyboardReachesEveryWidgetAfterTheFrameEmpties) {
  play([&] {
    game.emplace(stage);
    const std::string gameWindow = fmt::format("{}\n", game->window());
    init<'a'>();
    const auto typeAndRemove = [&](const char* name, const char* text) {
      const std::string entry = fmt::format("{} > entry", name);
      player.type(entry, text);
      awaitText(entry.c_str(), text);
      act(Remove, name);
      player.awaitGone("trellisFrame");
      await("the game to get the focus back", [&] { return focusedWindow() == gameWindow; });
    };
    addPanel("form", PanelKind::Form);
    typeAndRemove("form", "first");
    act(Add, "form");
    typeAndRemove("form", "again");
    addPanel("other", PanelKind::Form);
    typeAndRemove("other", "another");
  });
}

TEST_F(OverlayTest, TasksKeepTheirOrderThroughNestedLoops) {
  play([&] {
    game.emplace(stage);
    TRELLIS(init_Trellis)(nullptr, nullptr, nullptr, nullptr, nullptr);
    const auto post = TRELLIS(workAsynPluginThread_Trellis);
    const auto runLoop = [&](const char* name) {
      post([this, post, name] {
        post([name] { calls.put(fmt::format("in {}", name)); });
        TRELLIS(startRunMainWnd_Trellis)();
        calls.put(fmt::format("after {}", name));
      });
    };
    TRELLIS(stopRunMainWnd_Trellis)();
    addPanel("mask");
    runLoop("outer");
    runLoop("inner");
    expectCalls({"in outer", "in inner"});
    TRELLIS(stopRunMainWnd_Trellis)();
    expectCalls({"after inner"});
    post([] { throw std::runtime_error("a task that throws harms no other"); });
    post([] { calls.put("still nested"); });
    act(Close, "mask");
    expectCalls({"still nested", "after outer"});

    const auto gameThread = std::this_thread::get_id();
    onUi([&] {
      TRELLIS(workAsynGameThread_Trellis)
      ([=] { calls.put(std::this_thread::get_id() == gameThread ? "game thread" : "elsewhere"); });
    });
    expectCalls({"game thread"});
    runLoop("the loop that is open at exit");
  });
}

TEST_F(OverlayTest, AnEventHandlerThatThrowsLeavesTheUiThreadAndItsWidgetsRunning) {
  play([&] {
    game.emplace(stage);
    TRELLIS(init_Trellis)(nullptr, nullptr, nullptr, nullptr, nullptr);
    addPanel("mask");
    onUi([this] { CLIENT(OverlayClient_ThrowFromAnEvent)(); });
    TRELLIS(workAsynPluginThread_Trellis)([] { calls.put("a task after it"); });
    expectCalls({"a task after it"});
    EXPECT_EQ(current(), "mask");
    player.click("mask > first");
    awaitText("mask > first", "1");
  });
}

TEST_F(OverlayTest, GameExitsCleanlyWithAPageOpen) {
  for (int run = 0; run < 6; ++run) {
    play([&] {
      game.emplace(stage);
      // Started from a worker in half of the runs, and left before the page has loaded in a third.
      run % 2 ? std::thread([&] { init<'a'>(); }).join() : static_cast<void>(init<'a'>());
      const int loads = services.pageLoads("welcome");
      addPage();
      if (run % 3) services.awaitPage("welcome", loads + 1);
    });
  }
}

TEST_F(OverlayTest, BrowserEngineStartsWithoutChangingTheGamesEnvironment) {
  play([&] {
    // Flags of the game's would replace the switches that the kit hands the engine.
    ::unsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const std::set<std::string> before = environment();
    game.emplace(stage);
    init<'a'>();
    addPage();
    services.awaitPage("welcome");
    EXPECT_THAT(changes(before, environment()), IsEmpty());
    std::vector<std::string> child = split(runProgram({"env", "-0"}).output, '\0');
    std::erase(child, "");
    EXPECT_THAT(changes(before, {child.begin(), child.end()}), IsEmpty());
  });
}

TEST_F(OverlayTest, HostDrawsOverTheSampleGame) {
  Companion sample({.program = stage.kit() / "SampleGame"});
  ASSERT_EQ(sample.awaitLine(), "game: started");
  const std::string window = std::to_string(
      std::stoul(runProgram({"xdotool", "search", "--sync", "--name", "Lantern"}).output));

  play([&] {
    std::thread visitor([&] {
      expectCalls({"h ready"});
      TRELLIS(workAsynGameThread_Trellis)
      ([&] {
        CLIENT(OverlayClient_MakePage)("page", (services.http() + "/pages/welcome.html").c_str());
        CLIENT(OverlayClient_Do)(Add, "page");
      });
      runProgram({"xdotool", "windowsize", "--sync", window, "900", "640"});
      WindowState state;
      GSK_ENTRY(stage.load("GameWindow"), GameWindow_Query)(std::stoul(window), &state);
      awaitBounds("page", {state.x, state.y, 900, 640});
      awaitColour({state.x, state.y, 900, 640}, kPageColour);
      TRELLIS(postMessage_Trellis)(71, 0, 0xdeadbeef);
      // The host's stop ends a nested loop that is open, and its caller goes on before the end.
      TRELLIS(workAsynPluginThread_Trellis)
      ([this] {
        TRELLIS(workAsynPluginThread_Trellis)([] { calls.put("in the loop"); });
        TRELLIS(startRunMainWnd_Trellis)();
        calls.put("after the loop");
      });
      expectCalls({"in the loop"});
      TRELLIS(exit_Trellis)();
    });
    using C = Client<'h'>;
    EXPECT_EQ(TRELLIS(initProcess_Trellis)(std::stol(window), C::ready, C::exit, nullptr, nullptr),
              0);
    visitor.join();
    expectCalls({"after the loop", "h exit"});
  });
}

TEST_F(OverlayTest, NeedsADisplayButNoGameWindow) {
  play([&] {
    ::unsetenv("DISPLAY");
    EXPECT_EQ(init<'a'>(), trellis::kFailed);
  });
  play([&] {
    // Only the plugin thread asks the display, so a window that is not there is found there: the
    // frame then stands by itself.
    EXPECT_EQ(init<'a'>(reinterpret_cast<void*>(0x7654321)), trellis::kStarting);
    EXPECT_EQ(init<'b'>(), trellis::kStarting);
    expectCalls({"a ready", "b ready", "a 1280x720", "b 1280x720"});
    TRELLIS(workAsynPluginThread_Trellis)
    ([&] {
      CLIENT(OverlayClient_MakePanel)("mask", PanelKind::Mask);
      CLIENT(OverlayClient_Do)(Add, "mask");
    });
    awaitBounds("mask", {160, 140, 1280, 720});
    await("Qt to know the place too",
          [&] { return player.property("trellisFrame", "x") == "160"; });
  });
}

TEST_F(OverlayTest, ConnectsToTheDisplayNamedAtTheStartCall) {
  play([&] {
    game.emplace(stage);
    EXPECT_EQ(init<'a'>(), trellis::kStarting);
    // The UI thread and Qt go by the environment that the start call found, not the live one.
    ::setenv("DISPLAY", ":987", 1);
    expectCalls({"a ready"});
    onUi([] {});
    EXPECT_THAT(calls.all(), Not(Contains("a status 2")));
  });
}

struct OverlayWithoutCompositorTest : OverlayTest {
  OverlayWithoutCompositorTest()
      : OverlayTest({.screen = StageOptions::Screen::VirtualWithoutCompositor}) {}
};

TEST_F(OverlayWithoutCompositorTest, GameStillShowsThroughTheMask) {
  play([&] {
    game.emplace(stage);
    init<'a'>();
    addPanel("mask");
    awaitColour(game->bounds(), masked(PlainGame::kColour));
    player.click("first");
    awaitText("first", "1");
  });
}

TEST_F(OverlayTest, ConnectsToTheDisplayThatTheStartCallSaw) {
  play([&] {
    game.emplace(stage, 600, 400);
    const std::string display = std::getenv("DISPLAY");
    EXPECT_EQ(init<'d'>(), 2) << "starting";
    // Changed by the game at once, before the UI thread can have read it.
    ::setenv("DISPLAY", ":4093", 1);
    EXPECT_EQ(calls.next(), "d ready");
    ::setenv("DISPLAY", display.c_str(), 1);
    addPanel("mask");
    game->move(23, 41);
    awaitBounds("mask", game->bounds());
  });
}

class OverlayOnAResettingDisplayTest : public OverlayTest {
 protected:
  OverlayOnAResettingDisplayTest() : OverlayTest({.screen = StageOptions::Screen::None}) {}
};

TEST_F(OverlayOnAResettingDisplayTest, UiThreadStartsWhileTheServerResetsUnderIt) {
  constexpr int kGames = 12;
  const ResettingDisplay display;
  for (int run = 0; run < kGames && !HasFailure(); ++run) {
    play([&] {
      // A game without a window, so that the server has no client that stays.
      ::unsetenv("DISPLAY");
      PlainGame windowless(stage);
      ::setenv("DISPLAY", display.name().c_str(), 1);
      EXPECT_EQ(init<'r'>(), 2) << "starting";
      EXPECT_EQ(calls.next(), "r ready");
    });
  }
}

}  // namespace
}  // namespace gsk::test
