#include "gsk/tendril.h"
#include "sandbox/stage/bridge.h"
#include "tests/accountsdk/core/zksdk_fixture.h"

namespace gsk::test {
namespace {

TEST_F(ZksdkTest, LogoutInTheUserCenterReachesTheGame) {
  Json config = parseJson(services.get("/app/v1/config?appCode=starsea")).value_or(Json{});
  config["data"]["userCenterUrl"] = services.http() + "/pages/coreui/user_center.html";
  services.script("/app/v1/config", {.body = config.dump()});
  cacheAccount(kAdult);
  playGame([&] {
    Bridge bridge(stage, *game);
    bridge.start();
    TENDRIL(bridge, N7CoreUISdkInitLibrary)(game->handle());
    start();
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
  EXPECT_THAT(page.parameters.at("deviceId"), ::testing::MatchesRegex("[0-9a-f]{32}"));
  EXPECT_FALSE(loginCache()->getString("user_account")) << "a logout there forgets the account";
}

}  // namespace
}  // namespace gsk::test
