// Glasswing in the bridge's host, where the event-log library is not loaded.

#include <nlohmann/json.hpp>

#include "gsk/tendril.h"
#include "sandbox/stage/bridge.h"
#include "tests/support/staged_test.h"

namespace gsk::test {
namespace {

constexpr char kRead[] = R"({"showPopup":false,"showRedDot":false})";

Inbox<std::string> closings;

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
    TENDRIL(bridge, BulletinSDK_OpenBulletin)
    (
        "news", [](const char* text) { closings.put(text); }, nullptr);
    services.awaitPage("bulletin", loads + 1);
    player.await("QtWebViewInternalWidget > webEngineView");
    player.awaitGone("LoadingAnimationContainer");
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

}  // namespace
}  // namespace gsk::test
