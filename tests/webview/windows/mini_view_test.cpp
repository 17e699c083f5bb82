// The mini view as the game, the player and a portal page use it.

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <fstream>

#include "sandbox/gamepad/virtual_gamepad.h"
#include "sandbox/stage/bridge.h"
#include "tests/webview/glasswing_test.h"

namespace gsk::test {
namespace {

constexpr char kView[] = "MiniWebViewInternalWidget";
constexpr char kPageShown[] = "MiniWebViewInternalWidget > webEngineView";

using MiniViewTest = GlasswingTest;

int parentOf(int process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("PPid:")) return std::stoi(line.substr(5));
  }
  return 0;
}

/** Kills the browser engine's page processes of this game, as a crash would end them. */
int killRenderers() {
  int killed = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const int process = std::stoi(name);
    std::ifstream command(entry.path() / "cmdline");
    const std::string words((std::istreambuf_iterator<char>(command)), {});
    if (words.find("--type=renderer") == std::string::npos) continue;
    for (int ancestor = parentOf(process); ancestor > 1; ancestor = parentOf(ancestor)) {
      if (ancestor == ::getpid()) {
        killed += ::kill(process, SIGKILL) == 0;
        break;
      }
    }
  }
  return killed;
}

/** The colours across the middle of a button, from its left edge to `width`, every 4 pixels. */
std::vector<Colour> middleRow(sandbox::Player& player, const char* button, int width) {
  const Rect bounds = player.await(button).bounds;
  std::vector<Colour> pixels;
  for (int x = 4; x < std::min(width, bounds.width); x += 4) {
    pixels.push_back(player.colourAt(bounds.x + x, bounds.y + bounds.height / 2));
  }
  return pixels;
}

// Each window that the page opens is a page of the engine until it has an address.
TEST_F(MiniViewTest, ABurstOfThePageStartsAFewProgramsAndItsWindowsWithoutAnAddressGoWithTheView) {
  playGame([&] {
    loading("help", [&] {
      GW(MiniGlasswingLoad)(page("support/help.html").c_str(), "", onText<'m'>);
    });
    services.runInPage("help",
                       "for (let n = 0; n < 200; ++n) gwing.send('openExternalBrowser', "
                       "{url: 'https://example.org/?n=' + n}); "
                       "gwing.send('', {mark: 'end of the burst'})");
    // Messages are handled in order.
    await("the last message",
          [&] { return logText().find("end of the burst") != std::string::npos; });
    await("the programs", [&] { return stage.openedLinks().size() >= 3; });
    EXPECT_EQ(stage.openedLinks().size(), 3u);
    EXPECT_THAT(logText(), HasSubstr("asked for 4 in a row"));

    const size_t before = residentBytes();
    // Eight are caught; the engine refuses the rest itself, making no page for them.
    EXPECT_EQ(services.evaluate("help",
                                "let refused = 0; "
                                "for (let n = 0; n < 200; ++n) refused += open('') === null; "
                                "refused"),
              192);
    GW(MiniGlasswingClose)();
    EXPECT_EQ(results.next(), R"(m:{"code":0})");
    player.awaitGone(kView);
    if (kResidentSizeTellsWhatIsHeld) {
      EXPECT_LT(residentBytes(), before + 128 * 1024 * 1024)
          << before / 1024 / 1024 << " MB before";
    }
    EXPECT_EQ(stage.openedLinks().size(), 3u);
  });
}

TEST_F(MiniViewTest, OffersToTryAgainAfterAFailedLoadAndGoesBackThroughItsHistory) {
  constexpr char kHelpPath[] = "/pages/support/help.html";
  services.script(kHelpPath, {.status = 503, .body = "busy", .contentType = "text/plain"});
  playGame([&] {
    GW(MiniGlasswingLoad)(page("support/help.html").c_str(), "", onText<'m'>);
    player.await("widgetErrorPage > pushButtonPageErrorRefresh");
    EXPECT_FALSE(player.find("widgetLoading"));
    // Not the address, which the engine gives a failed page for a title.
    EXPECT_EQ(player.await("labelTitle").text, "");

    services.release(kHelpPath);
    loading("help", [&] { player.click("pushButtonPageErrorRefresh"); });
    player.awaitGone("widgetErrorPage");
    player.await(kPageShown);

    loading("help", [&] { services.clickInPage("help", "#next"); });
    EXPECT_EQ(services.evaluate("help", "location.search"), "?page=2");
    loading("help", [&] { player.click("pushButtonBack"); });
    EXPECT_EQ(services.evaluate("help", "location.search"), "");

    // Back with nothing behind closes the view.
    player.click("pushButtonBack");
    EXPECT_EQ(results.next(), R"(m:{"code":0})");
    player.awaitGone(kView);
  });
}

TEST_F(MiniViewTest, ClosedTwiceByTheGameReportsOnceAndCanOpenAgainFromItsOwnCallback) {
  static decltype(&MiniGlasswingLoad) load;
  static std::string address;
  playGame([&] {
    load = GW(MiniGlasswingLoad);
    address = page("support/help.html");
    loading("help", [&] { load(address.c_str(), "", onText<'a'>); });
    GW(MiniGlasswingClose)();
    GW(MiniGlasswingClose)();
    EXPECT_EQ(results.next(), R"(a:{"code":0})");
    player.awaitGone(kView);

    // A callback that opens the next view, as a game that shows pages one after another does.
    const GlasswingStringCallback reopen = [](const char* text) {
      results.put(std::string("b:") + text);
      load(address.c_str(), R"({"theme_mode":2})", onText<'c'>);
    };
    loading("help", [&] { load(address.c_str(), "", reopen); });
    loading("help", [&] { player.click("pushButtonClose"); });
    EXPECT_EQ(results.next(), R"(b:{"code":0})");
    player.await(kPageShown);

    // An open view refuses a second and keeps reporting to the callback given last.
    load(address.c_str(), "", onText<'d'>);
    EXPECT_EQ(results.next(), R"(d:{"code":1,"msg":"miniwebview is already opened."})");
    GW(MiniGlasswingClose)();
    EXPECT_EQ(results.next(), R"(d:{"code":0})");
    player.awaitGone(kView);

    load("", "", onText<'e'>);
    EXPECT_EQ(results.next(), R"(e:{"code":1,"msg":"url is empty"})");
    EXPECT_THAT(results.all(), Not(testing::Contains(testing::StartsWith("c:"))));
  });
}

TEST_F(MiniViewTest, ARendererThatKeepsDyingIsReloadedThreeTimesAndThenGivesUp) {
  playGame([&] {
    loading("help", [&] {
      GW(MiniGlasswingLoad)(page("support/help.html").c_str(), "", onText<'m'>);
    });
    for (int reload = 0; reload < 3; ++reload) {
      loading("help", [&] { EXPECT_GT(killRenderers(), 0); });
    }
    EXPECT_GT(killRenderers(), 0);
    EXPECT_EQ(results.next(), R"(m:{"code":1,"msg":"page crashed"})");
    player.awaitGone(kView);

    loading("help", [&] {
      GW(MiniGlasswingLoad)(page("support/help.html").c_str(), "", onText<'n'>);
    });
    player.click("pushButtonClose");
    EXPECT_EQ(results.next(), R"(n:{"code":0})");
    EXPECT_EQ(results.all().size(), 2u);
  });
}

TEST_F(MiniViewTest, ACrashedCustomerServicePageIsNoCloseForItsCallback) {
  playGame([&] {
    GW(CustomServiceSDK_RegisterCustomerServiceCallback)(onCode<'s'>);
    loading("support", [&] { GW(CustomServiceSDK_OpenCustomerService)(R"({"roleId":"r-77"})"); });
    // The view reloads a crashed page three times before it gives up.
    for (int reload = 0; reload < 3; ++reload) {
      loading("support", [&] { EXPECT_GT(killRenderers(), 0); });
    }
    EXPECT_GT(killRenderers(), 0);
    player.awaitGone(kView);

    // The game hears in order: a report from the crash would come before this count.
    GW(CustomServiceSDK_RequestCustomerServiceUnreadMessageCount)("r-77", onCode<'u'>);
    EXPECT_THAT(results.next(), testing::StartsWith("u:"));
  });
}

TEST_F(MiniViewTest, ReportsItsOpeningAndEveryNavigation) {
  struct Case {
    const char* name;
    Json properties;
  };
  playGame([&] {
    // The library's events go out through the bridge's host, which writes them down.
    Bridge bridge(stage, *game);
    bridge.start();
    const std::string help = page("support/help.html");
    const std::string second = help + "?page=2";
    loading("help", [&] { GW(MiniGlasswingLoad)(help.c_str(), "", onText<'m'>); });
    loading("help", [&] { services.clickInPage("help", "#next"); });
    loading("help", [&] { player.click("pushButtonBack"); });
    player.click("pushButtonClose");
    EXPECT_EQ(results.next(), R"(m:{"code":0})");

    const Case cases[] = {
        {"mini_wv_open", {{"url", help}}},
        {"wv_page_nav", {{"url", help}}},
        {"wv_page_nav", {{"url", second}}},
        {"mini_wv_nav_back", {{"entry_url", help}, {"cur_url", second}, {"target_url", help}}},
        {"mini_wv_nav_close", {{"entry_url", help}, {"cur_url", help}}},
    };
    const auto reported = [&](const Case& expected) {
      return std::ranges::any_of(stage.events(), [&](const Json& event) {
        if (member(event, "call") != "EventLogEvent" || member(event, "name") != expected.name) {
          return false;
        }
        Json properties = expected.properties;
        properties["type"] = "mini";
        return std::ranges::all_of(properties.items(), [&](const auto& item) {
          return member(event["properties"], item.key()) == item.value();
        });
      });
    };
    waitUntil([&] { return std::ranges::all_of(cases, reported); });
    for (const Case& each : cases) {
      EXPECT_TRUE(reported(each)) << each.name << " " << each.properties.dump();
    }
  });
}

TEST_F(MiniViewTest, AGamepadGoesBackReloadsAndClosesAndShowsItsGlyphs) {
  playGame([&] {
    loading("help", [&] {
      GW(MiniGlasswingLoad)(page("support/help.html").c_str(), "", onText<'m'>);
    });
    loading("help", [&] { services.clickInPage("help", "#next"); });
    sandbox::VirtualGamepad pad(sandbox::VirtualGamepad::kXboxVendor);
    // With a gamepad in hand the title bar names its buttons beside their glyphs.
    await("the glyphs", [&] { return player.property("pushButtonClose", "text") == "Close"; });
    const auto tap = [&](SDL_GameControllerButton button, const char* selector) {
      // The glyph sits in the button's first 32 pixels, before its text.
      const auto glyph = [&] { return middleRow(player, selector, 32); };
      const auto released = glyph();
      pad.set(button, true);
      await("the glyph to look pressed", [&] { return glyph() != released; });
      pad.set(button, false);
    };

    loading("help", [&] { tap(SDL_CONTROLLER_BUTTON_Y, "pushButtonReload"); });
    EXPECT_EQ(services.evaluate("help", "location.search"), "?page=2");
    loading("help", [&] { tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "pushButtonBack"); });
    EXPECT_EQ(services.evaluate("help", "location.search"), "");
    tap(SDL_CONTROLLER_BUTTON_B, "pushButtonClose");
    EXPECT_EQ(results.next(), R"(m:{"code":0})");
    player.awaitGone(kView);
  });
}

TEST_F(MiniViewTest, KeepsItsThemeThroughALaterRequestAndItsIconsForAnUnknownGamepad) {
  playGame([&] {
    const auto titleBarColour = [&] {
      const Rect bar = player.await("widgetTitleBar").bounds;
      return player.colourAt(bar.x + bar.width / 3, bar.y + 4);
    };
    loading("help", [&] {
      GW(MiniGlasswingLoad)(page("support/help.html").c_str(), R"({"theme_mode":2})", onText<'m'>);
    });
    EXPECT_EQ(titleBarColour(), (Colour{255, 255, 255}));
    GW(MiniGlasswingLoad)(page("support/help.html").c_str(), R"({"theme_mode":1})", onText<'n'>);
    EXPECT_EQ(results.next(), R"(n:{"code":1,"msg":"miniwebview is already opened."})");
    const Rect before = player.await(kView).bounds;
    game->resize(1000, 700);
    await("the view to follow the game", [&] { return player.await(kView).bounds != before; });
    EXPECT_EQ(titleBarColour(), (Colour{255, 255, 255}));

    sandbox::VirtualGamepad pad(0x1234);
    await("the gamepad",
          [&] { return logText().find("Connected gamepad count: 1") != std::string::npos; });
    pad.set(SDL_CONTROLLER_BUTTON_A, true);
    game->onUiThread([] {});
    pad.set(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(player.property("pushButtonClose", "text"), "");
    EXPECT_EQ(player.await("pushButtonClose").bounds.width, 44);
    // Its B still closes the view, and while held the button takes the PlayStation glyph.
    const auto closeButton = [&] { return middleRow(player, "pushButtonClose", INT_MAX); };
    const auto icon = closeButton();
    pad.set(SDL_CONTROLLER_BUTTON_B, true);
    await("the glyph over the icon", [&] { return closeButton() != icon; });
    pad.set(SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_EQ(results.next(), R"(n:{"code":0})");
    player.awaitGone(kView);
  });
}

TEST_F(MiniViewTest, OpenedFromThePortalOutlivesItAndComesBackToNoWindow) {
  playGame([&] {
    const std::string portal = "WebPortalInternalWidget > webEngineView";
    GW(WebPortalSDK_Open)("season", R"({"hero":"Wren","level":3})", onText<'p'>);
    player.await(portal);
    loading("help", [&] {
      services.runInPage(
          "portal", "gwing.send('openMiniWebView', {url: '" + page("support/help.html") + "'})");
    });
    player.await(kPageShown);
    player.awaitGone(portal);

    GW(WebPortalSDK_Close)();
    EXPECT_EQ(results.next(), R"(p:{"code":0})");
    player.click("pushButtonClose");
    player.awaitGone(kView);
    player.awaitGone(portal);

    // Neither window is left behind to refuse the next opening.
    GW(WebPortalSDK_Open)("season", "{}", onText<'q'>);
    player.await(portal);
    GW(WebPortalSDK_Close)();
    EXPECT_EQ(results.next(), R"(q:{"code":0})");
  });
}

}  // namespace
}  // namespace gsk::test
