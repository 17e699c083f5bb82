#include "gsk/tendril.h"
#include "sandbox/stage/bridge.h"
#include "tests/accountsdk/core/zksdk_fixture.h"

namespace gsk::test {
namespace {

constexpr char kGrant[] = "/user/oauth2/v2/grant";

/** The grant answers its first request with a captcha to solve. */
void askForCaptchaOnce(Services& services) {
  const Json captcha{
      {"success", 1}, {"challenge", "ch-once"}, {"gt", "sandbox"}, {"new_captcha", true}};
  services.script(kGrant, {.body = Json{{"status", 1},
                                        {"statusCode", 10010},
                                        {"msg", "请完成人机验证"},
                                        {"data", {{"captcha", captcha}}}}
                                       .dump(),
                           .times = 1});
}

TEST_F(ZksdkTest, CaptchaWithoutTheBridgeFailsItsRequestOnce) {
  cacheAccount(kAdult);
  askForCaptchaOnce(services);
  playGame([&] {
    start();
    EXPECT_EQ(login().code, ZKSDK_LOGIN_FAILED);
    EXPECT_THAT(log(), HasSubstr("login failed: the grant was refused"));
    // The failed login closed the session, so only an automatic login takes the cache now.
    EXPECT_EQ(login(ZK(ZkSdkAutoLogin)).code, ZKSDK_LOGIN_OK) << "the next grant has no captcha";
    EXPECT_EQ(logins.all().size(), 2u);
    EXPECT_EQ(events("zk_c_manMachineVerify_start").size(), 1u);
    EXPECT_EQ(events("zk_c_manMachineVerify_end").size(), 1u);
  });
  EXPECT_EQ(services.requests(kGrant).size(), 2u) << "a failed captcha sends nothing again";
}

TEST_F(ZksdkTest, CaptchaSolvedInTheCoreUiSendsTheRequestAgain) {
  cacheAccount(kAdult);
  askForCaptchaOnce(services);
  playGame([&] {
    Bridge bridge(stage, *game);
    bridge.start();
    TENDRIL(bridge, N7CoreUISdkInitLibrary)(game->handle());
    start();
    ASSERT_EQ(ZK(ZkSdkLogin)(onLogin), ZKSDK_LOGIN_POSTED);
    services.clickInPage("coreui-captcha", "#solve");
    const LoginEnd end = logins.next();
    EXPECT_EQ(end.code, ZKSDK_LOGIN_OK);
  });
  const auto grants = services.requests(kGrant);
  ASSERT_EQ(grants.size(), 2u);
  EXPECT_THAT(grants[1].body, HasSubstr("solved-ch-once"));
}

TEST_F(ZksdkTest, CaptchaClosedInTheCoreUiFailsItsRequestOnce) {
  cacheAccount(kAdult);
  askForCaptchaOnce(services);
  playGame([&] {
    Bridge bridge(stage, *game);
    bridge.start();
    TENDRIL(bridge, N7CoreUISdkInitLibrary)(game->handle());
    start();
    ASSERT_EQ(ZK(ZkSdkLogin)(onLogin), ZKSDK_LOGIN_POSTED);
    services.awaitPage("coreui-captcha");
    services.runInPage("coreui-captcha", "sandboxCaptcha.emit('Close')");
    EXPECT_EQ(logins.next().code, ZKSDK_LOGIN_FAILED);
    EXPECT_EQ(login(ZK(ZkSdkAutoLogin)).code, ZKSDK_LOGIN_OK);
    EXPECT_EQ(logins.all().size(), 2u);
  });
  EXPECT_EQ(services.requests(kGrant).size(), 2u) << "the closed captcha sent nothing again";
}

}  // namespace
}  // namespace gsk::test
