// Glasswing in the bridge's host, where the event-log library is not loaded: its red dots, and its
// windows under a page that asks the player something, closed by the game, by the page or its
// button, by the loss of the host and by the game's exit.

#include <nlohmann/json.hpp>

#include "gsk/tendril.h"
#include "platform/os/files.h"
#include "sandbox/stage/bridge.h"
#include "tests/support/page_dialogs.h"
#include "tests/support/shown_page.h"
#include "tests/support/staged_test.h"

namespace gsk::test {
namespace {

constexpr char kRead[] = R"({"showPopup":false,"showRedDot":false})";

Inbox<std::string> closings;

void onClosed(const char* text) {
  closings.put(text);
}

class HostTest : public StagedTest {
 protected:
  /** A game on the bridge whose working folder is `folder`. */
  void playOnBridge(const std::filesystem::path& folder, const std::function<void(Bridge&)>& body) {
    play([&] {
      std::filesystem::current_path(folder);
      PlainGame game(stage);
      Bridge bridge(stage, game);
      bridge.start();
      TENDRIL(bridge, GlasswingSetUserDataPath)(stage.userData().c_str());
      TENDRIL(bridge, GlasswingSetLanguage)("en-us");
      TENDRIL(bridge, GlasswingSetupGlobalConfig)
      ("dev", R"({"region":"sg","channel":84,"disableTickEvent":true})", "");
      TENDRIL(bridge, GlasswingInitSync)();
      body(bridge);
    });
  }

  std::string dot(Bridge& bridge) {
    const char* state = TENDRIL(bridge, BulletinSDK_GetRedDotState)("news");
    const std::string text = state ? state : "no answer";
    TENDRIL(bridge, GlasswingNativeStringFree)(state);
    return text;
  }

  void openNews(Bridge& bridge) {
    const int loads = services.pageLoads("bulletin");
    TENDRIL(bridge, BulletinSDK_OpenBulletin)("news", onClosed, nullptr);
    services.awaitPage("bulletin", loads + 1);
    player.await("QtWebViewInternalWidget > webEngineView");
    player.awaitGone("LoadingAnimationContainer");
  }

  /** Each kind of dialog, each followed by the next way of closing, and at last a game that
   *  exits right after a page's alert. */
  void survivesEveryDialog(const std::function<WebWindow(Bridge&)>& window) {
    playOnBridge(stage.home(), [&](Bridge& bridge) {
      const WebWindow shown = window(bridge);
      const auto log = [this] {
        return os::readFile(stage.userData() / "sdklogs/ZkWebview.log").value_or("");
      };
      closeAfterEachDialog(shown, {services, player, shown.page, shown.view, log}, closings);
    });
  }

  /** Opens through `step` once there is a host, and waits for the page to load once more. */
  std::function<void()> loading(Bridge& bridge, const std::string& page,
                                std::function<void()> step) {
    return [this, &bridge, page, step] {
      bridge.awaitHost();
      const int loads = services.pageLoads(page);
      step();
      awaitShownPage(services, player, page, loads + 1);
      player.awaitGone("LoadingAnimationContainer");
    };
  }

  size_t unreadInPage() {
    return services
        .evaluate("bulletin", "[...document.querySelectorAll('#list > button.unread')].length")
        .get<size_t>();
  }
};

TEST_F(HostTest, ReadNewsStaysReadAfterARestartFromAnotherFolder) {
  const auto first = stage.home() / "first";
  const auto second = stage.home() / "second";
  std::filesystem::create_directories(first);
  std::filesystem::create_directories(second);

  playOnBridge(first, [&](Bridge& bridge) {
    // The preload comes first and the opening takes over its window.
    services.awaitRequests("/pages/glasswing/bulletin.html");
    await("the red dot", [&] { return dot(bridge) != kRead && dot(bridge) != "no answer"; });
    openNews(bridge);
    EXPECT_EQ(unreadInPage(), 1u);
    services.clickInPage("bulletin", "#patch-2-4");
    await("the red dot to clear", [&] { return dot(bridge) == kRead; });
    TENDRIL(bridge, BulletinSDK_CloseBulletin)();
    EXPECT_EQ(closings.next(), R"({"code":0})");
    player.awaitGone("QtWebViewInternalWidget");
  });

  playOnBridge(second, [&](Bridge& bridge) {
    openNews(bridge);
    EXPECT_EQ(unreadInPage(), 0u);
    EXPECT_EQ(dot(bridge), kRead);
    TENDRIL(bridge, BulletinSDK_CloseBulletin)();
    EXPECT_EQ(closings.next(), R"({"code":0})");
  });
  EXPECT_TRUE(std::filesystem::is_empty(first));
  EXPECT_TRUE(std::filesystem::is_empty(second));
}

// Each window that a page opens is a page of the engine until it has an address.
TEST_F(HostTest, ABurstOfThePageStartsAFewProgramsAndItsWindowsWithoutAnAddressGoWithTheView) {
  playOnBridge(stage.home(), [&](Bridge& bridge) {
    openNews(bridge);
    services.runInPage("bulletin",
                       "for (let n = 0; n < 200; ++n) gwing.send('openExternalBrowser', "
                       "{url: 'https://example.org/?n=' + n})");
    await("the programs", [&] { return stage.openedLinks().size() >= 3; });

    const std::string address = services.http() + "/pages/support/help.html";
    const int loads = services.pageLoads("help");
    TENDRIL(bridge, MiniGlasswingLoad)(address.c_str(), "", onClosed);
    awaitShownPage(services, player, "help", loads + 1);
    const size_t before = residentBytes(bridge.host());
    // Eight are caught; the engine refuses the rest itself, making no page for them.
    EXPECT_EQ(services.evaluate("help",
                                "let refused = 0; "
                                "for (let n = 0; n < 200; ++n) refused += open('') === null; "
                                "refused"),
              192);
    TENDRIL(bridge, MiniGlasswingClose)();
    EXPECT_EQ(closings.next(), R"({"code":0})");
    player.awaitGone("MiniWebViewInternalWidget");
    if (kResidentSizeTellsWhatIsHeld) {
      EXPECT_LT(residentBytes(bridge.host()), before + 128 * 1024 * 1024)
          << before / 1024 / 1024 << " MB before";
    }
    EXPECT_EQ(stage.openedLinks().size(), 3u);
    TENDRIL(bridge, BulletinSDK_CloseBulletin)();
    EXPECT_EQ(closings.next(), R"({"code":0})");
  });
}

TEST_F(HostTest, TheMiniViewOutlivesItsPagesQuestionsHoweverItCloses) {
  survivesEveryDialog([&](Bridge& bridge) {
    static const std::string address = services.http() + "/pages/support/help.html";
    return WebWindow{
        .page = "help",
        .view = "MiniWebViewInternalWidget > webEngineView",
        .open = loading(bridge, "help",
                        [&] {
                          TENDRIL(bridge, MiniGlasswingLoad)
                          (address.c_str(), "", onClosed);
                        }),
        .closed = R"({"code":0})",
        .closings = {TENDRIL(bridge, MiniGlasswingClose),
                     [&] { player.click("MiniWebViewInternalWidget > pushButtonClose"); },
                     [&] { bridge.killHost(); }},
    };
  });
}

TEST_F(HostTest, TheBulletinOutlivesItsPagesQuestionsHoweverItCloses) {
  survivesEveryDialog([&](Bridge& bridge) {
    return WebWindow{
        .page = "bulletin",
        .view = "QtWebViewInternalWidget > webEngineView",
        .open = loading(bridge, "bulletin",
                        [&] {
                          TENDRIL(bridge, BulletinSDK_OpenBulletin)
                          ("news", onClosed, nullptr);
                        }),
        .closed = R"({"code":0})",
        .closings = {TENDRIL(bridge, BulletinSDK_CloseBulletin),
                     [&] { services.clickInPage("bulletin", "#close"); },
                     [&] { bridge.killHost(); }},
    };
  });
}

TEST_F(HostTest, ThePortalOutlivesItsPagesQuestionsHoweverItCloses) {
  survivesEveryDialog([&](Bridge& bridge) {
    return WebWindow{
        .page = "portal",
        .view = "WebPortalInternalWidget > webEngineView",
        .open = loading(bridge, "portal",
                        [&] {
                          TENDRIL(bridge, WebPortalSDK_Open)
                          ("season", "{}", onClosed, nullptr);
                        }),
        .closed = R"({"code":0})",
        .closings = {TENDRIL(bridge, WebPortalSDK_Close),
                     [&] { services.clickInPage("portal", "#close"); }, [&] { bridge.killHost(); }},
    };
  });
}

}  // namespace
}  // namespace gsk::test
