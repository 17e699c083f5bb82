#include "tests/launcher/login/login_test.h"

namespace gsk::test {
namespace {

using ::testing::ElementsAre;

using WebLoginTest = LoginTest;

TEST_F(WebLoginTest, PageLogsInRefusesLocalPopUpsAndCancels) {
  services.post("/sandbox/login-type", R"({"type":2})");
  withLauncher([&] {
    loading("web-login", [&] { openLogin(); });
    EXPECT_EQ(services.requests("/login/").at(0).target,
              "/login/?cef=true&gameId=1001&appKey=sandbox-app-key&sdk_ver=5.0.5&is_gov_ver=1"
              "&popBtnAct=");
    EXPECT_FALSE(player.find("btn_to_zm"));
    services.evaluate("web-login",
                      "open('file:///etc/passwd'); open('javascript:alert(1)');"
                      "open('ftp://example.org/'); open('https://example.org/help'), 0");
    await("the link", [&] { return !stage.openedLinks().empty(); });
    services.clickInPage("web-login", "#login");
    const Json result = nextLogin();
    ASSERT_EQ(result["code"], 0) << result;
    EXPECT_EQ(result["data"]["uid"], 10001);
    EXPECT_EQ(result["data"]["gameId"], kGameId);
    const std::string accessKey = result["data"]["accessToken"];
    EXPECT_EQ(awaitLauncherEvents(services, "login.success.api").at(0).extra["uid"], "10001");

    loading("web-login", [&] { openLogin(false, {{"backtologin", true}}); });
    EXPECT_EQ(services.requests("/login/").back().parameters.at("popBtnAct"), "backLogin");
    services.runInPage("web-login", "loginSuccess('not JSON')");
    EXPECT_EQ(launcher->next(WICKET_LOGIN_RESULT).text, envelope(-1, "取消登录"));

    loading("web-login", [&] { openLogin(); });
    services.clickInPage("web-login", "#cancel");
    EXPECT_EQ(launcher->next(WICKET_LOGIN_RESULT).text, envelope(-2, "取消登录"));
    expectNoneOfInTelemetry({accessKey});
    EXPECT_THAT(stage.openedLinks(), ElementsAre("https://example.org/help"));
  });
}

}  // namespace
}  // namespace gsk::test
