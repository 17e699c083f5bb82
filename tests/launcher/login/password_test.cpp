#include "tests/launcher/login/login_test.h"

namespace gsk::test {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

using PasswordTest = LoginTest;

constexpr char kRsaPath[] = "/api/kst/rsa";
constexpr char kLoginPath[] = "/api/kst/login";

TEST_F(PasswordTest, CaptchaRoundIsSignedCarriesTheCipherAndLeaksNothing) {
  withLauncher([&] {
    openLogin();
    player.click("btn_to_zm");
    typeAccount("guarded");
    player.click("btn_zm_login");
    consent();
    solveCaptcha();
    player.await("CWelcomeDlg");
    const Json result = nextLogin();

    const auto keys = services.requests(kRsaPath);
    const auto logins = services.requests(kLoginPath);
    ASSERT_THAT(keys, SizeIs(1));
    ASSERT_THAT(logins, SizeIs(2));
    expectSigned(keys[0], SignRule::FormEncodedValues);
    EXPECT_EQ(keys[0].target, "/api/kst/rsa?game_id=1001&sdk_ver=5.0.5&timestamp=" +
                                  keys[0].parameters.at("timestamp") +
                                  "&sign=" + keys[0].parameters.at("sign"));
    for (const SeenRequest& login : logins) {
      expectSigned(login, SignRule::Values);
      EXPECT_EQ(login.body, "");
      EXPECT_TRUE(login.headers.contains("x-udid2"));
    }
    const SeenRequest agreements = services.requests("/api/agreement/config").at(0);
    expectSigned(agreements, SignRule::FormEncodedValues);
    EXPECT_THAT(agreements.target,
                ::testing::HasSubstr("&request_id=" + agreements.parameters.at("request_id") +
                                     "&req_method=/api/agreement/config&"));
    EXPECT_THAT(agreements.parameters.at("request_id"), ::testing::MatchesRegex("[0-9a-f]{32}"));
    expectSigned(services.requests("/api/external/country/list").at(0), SignRule::Values);
    expectSigned(services.requests("/api/kst/start_captcha").at(0), SignRule::Values);
    EXPECT_FALSE(logins[0].parameters.contains("challenge"));
    EXPECT_EQ(logins[1].parameters.at("captcha_type"), "1");
    EXPECT_EQ(logins[1].parameters.at("gt_user_id"), "visitor");
    EXPECT_EQ(logins[1].parameters.at("pwd"), logins[0].parameters.at("pwd"));

    const std::string hash = parseJson(keys[0].reply).value()["hash"];
    const std::string cipher = logins[1].parameters.at("pwd");
    EXPECT_EQ(decipher("password", cipher), hash + "demo1234");

    ASSERT_EQ(result["code"], 0) << result;
    const std::string accessKey = issuedKeys().at(0);
    EXPECT_EQ(result["data"], (Json{{"accessToken", accessKey},
                                    {"face", services.http() + "/pages/login/avatar_cat.svg"},
                                    {"gameId", kGameId},
                                    {"loginQRCodePlatform", "92"},
                                    {"uid", 10002},
                                    {"userName", "夜航的猫"}}));
    awaitLauncherEvents(services, "natcive_login.success.api");
    expectNoneOfInTelemetry({accessKey, cipher, percentEncode(cipher), "demo1234", kAppKey});
  });
}

TEST_F(PasswordTest, RefusalsAndUnusableRepliesKeepTheWindowOpen) {
  const struct {
    int status;
    std::string body;
    std::string toast;
  } cases[] = {
      {200, R"({"code":-629,"game_open_id_enable":true,"game_open_id":"someone-else"})",
       "帐号或者密码错误"},
      {200, R"({"code":0,"uid":5,"uname":"nobody"})", "网络错误，请重试!"},
      {200, R"({"code":0,"uid":"five","access_key":"k"})", "网络错误，请重试!"},
      {200, R"([{"code":0,"access_key":"k"}])", "网络错误，请重试!"},
      {502, "", "网络错误，请重试!"},
  };
  withLauncher([&] {
    openLogin();
    player.click("btn_to_zm");
    typeAccount("player");
    player.click("btn_zm_login");
    player.click("CMessageBox > btn_0");
    player.awaitGone("CMessageBox");
    awaitLauncherEvents(services, "agreementdlg.refuse.click");
    EXPECT_THAT(services.requests(kRsaPath), IsEmpty());
    EXPECT_FALSE(player.await("check_set_argee1").checked);
    player.click("check_set_argee1");
    for (const auto& each : cases) {
      services.script(kLoginPath, {.status = each.status, .body = each.body, .times = 1});
      const size_t before = services.requests(kLoginPath).size();
      player.click("btn_zm_login");
      services.awaitRequests(kLoginPath, before + 1);
      // The buttons wait for the reply; until then the toast may still be the last case's.
      await("the reply to be handled", [&] { return player.await("btn_zm_login").enabled; });
      EXPECT_EQ(player.await("error_toast").text, each.toast) << each.body;
      EXPECT_THAT(launcher->received(WICKET_LOGIN_RESULT), IsEmpty());
    }
    awaitLauncherEvents(services, "account_login.result.api", 4);

    // The next reply starts from nothing: the open id of the first refusal is not this account's.
    player.click("btn_zm_login");
    const Json result = nextLogin();
    EXPECT_EQ(result["data"]["uid"], 10001);
    EXPECT_FALSE(result["data"].contains("gameOpenId"));
  });
}

TEST_F(PasswordTest, ASecondClickWhileLoggingInSendsNothing) {
  withLauncher([&] {
    openLogin();
    player.click("btn_to_zm");
    typeAccount("player");
    player.click("check_set_argee1");
    services.script(kLoginPath, {.action = Scripted::Action::Hold});
    const size_t before = services.requests(kLoginPath).size();
    const Rect button = player.await("btn_zm_login").bounds;
    const auto clickLogin = [&] {
      player.clickAt(button.x + button.width / 2, button.y + button.height / 2);
    };
    clickLogin();
    await("the login", [&] { return services.requests(kLoginPath).size() > before; });
    // A disabled button takes no click, so these reach the window only if it is still waiting.
    clickLogin();
    player.press("Return");
    clickLogin();
    services.release(kLoginPath);
    EXPECT_EQ(nextLogin()["code"], 0);
    launcher->quit();
    EXPECT_THAT(services.requests(kLoginPath), SizeIs(before + 1));
    EXPECT_THAT(launcher->received(WICKET_LOGIN_RESULT), SizeIs(1));
  });
}

TEST_F(PasswordTest, CloseAllDuringAStalledLoginAnswersOnce) {
  withLauncher(
      [&] {
        openLogin();
        EXPECT_EQ(launcher->next(WICKET_LOGIN_RESULT).text,
                  envelope(100, "显示SDK弹框,需要显示出鼠标", "登录弹框"));
        player.click("btn_to_zm");
        typeAccount("player");
        services.script(kLoginPath, {.action = Scripted::Action::Hold});
        player.click("btn_zm_login");
        consent();
        services.awaitRequests(kRsaPath);
        await("the login", [&] { return !services.requests(kLoginPath).empty(); });
        launcher->send(WICKET_CLOSE_DIALOGS);
        EXPECT_EQ(launcher->next(WICKET_LOGIN_RESULT).text, envelope(-2, "取消登录"));
        player.awaitGone("CNativeLoginDlg");
        services.release(kLoginPath);
        launcher->quit();
        EXPECT_THAT(launcher->received(WICKET_LOGIN_RESULT), SizeIs(2));
      },
      {{"show_mouse_callback", true}});
}

}  // namespace
}  // namespace gsk::test
