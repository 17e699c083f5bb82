#include "common/base/clock.h"
#include "gsk/tendril.h"
#include "sandbox/stage/bridge.h"
#include "tests/accountsdk/core/zksdk_fixture.h"

namespace gsk::test {
namespace {

/** The user center in the bridge's host. */
class UserCenterTest : public ZksdkTest {
 protected:
  void startWithBridge() {
    bridge.emplace(stage, *game);
    bridge->start();
    TENDRIL(*bridge, N7CoreUISdkInitLibrary)(game->handle());
    start();
  }

  std::optional<Bridge> bridge;
};

TEST_F(UserCenterTest, LogoutThereReachesTheGame) {
  cacheAccount(kAdult);
  // The device token that an earlier run kept under the player's account id.
  loginCache()->setString("zk1001", "dt-of-an-earlier-run");
  playGame([&] {
    startWithBridge();
    ASSERT_EQ(login().code, ZKSDK_LOGIN_OK);
    int user = 0;
    EXPECT_EQ(ZK(ZkSdkShowAccountCenter)(onAccountCenter, &user), 0);
    services.awaitPage("user-center");
    services.clickInPage("user-center", "#logout");
    EXPECT_EQ(logouts.next(), ZKSDK_LOGOUT_NOTIFIED);
    EXPECT_EQ(accountCenters.next(), (std::pair<int, void*>{0, &user}));
    EXPECT_EQ(ZK(ZkSdkShowAccountCenter)(onAccountCenter, &user), 1) << "logged out";
  });
  const SeenRequest page = services.requests("/pages/coreui/user_center.html").front();
  EXPECT_EQ(page.parameters.at("appCode"), kAppCode);
  EXPECT_EQ(page.parameters.at("deviceType"), "2");
  EXPECT_EQ(page.parameters.at("deviceToken"), "dt-of-an-earlier-run");
  EXPECT_THAT(page.parameters.at("deviceId"), ::testing::MatchesRegex("[0-9a-f]{32}"));
  EXPECT_FALSE(loginCache()->getString("user_account")) << "a logout there forgets the account";
}

TEST_F(UserCenterTest, WhileOpenItDefersThePlayTimeLogout) {
  constexpr int64_t kDay = 24 * 3600;
  const int64_t now = epochMilliseconds() / 1000;
  services.post("/sandbox/account/clock",
                Json{{"serverTime", now - (now + 8 * 3600) % kDay + 12 * 3600}}.dump());
  cacheAccount(kMinor);
  playGame([&] {
    startWithBridge();
    ASSERT_EQ(login().code, ZKSDK_LOGIN_OK);
    int user = 0;
    ASSERT_EQ(ZK(ZkSdkShowAccountCenter)(onAccountCenter, &user), 0);
    services.awaitPage("user-center");
    ZK(ZkSdkStartCollect)();
    await("a check outside the play time",
          [&] { return log().find("Not play time now!") != std::string::npos; });
    EXPECT_FALSE(player.find("anti_addiction_notice"));
    EXPECT_THAT(logouts.all(), IsEmpty());

    player.click("QtWebViewInternalWidget > pushButtonClose");
    EXPECT_EQ(accountCenters.next(), (std::pair<int, void*>{0, &user}));
    player.await("anti_addiction_notice");
    player.press("Return");
    EXPECT_EQ(logouts.next(), ZKSDK_LOGOUT_NOTIFIED);
  });
}

}  // namespace
}  // namespace gsk::test
