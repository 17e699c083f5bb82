#include "tests/launcher/login/login_test.h"

namespace gsk::test {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;
using ::testing::StartsWith;

using CodeTest = LoginTest;

constexpr char kSendPath[] = "/api/kst/otp/send";
constexpr char kLoginPath[] = "/api/kst/otp/login";
constexpr char kCaptchaPath[] = "/api/external/start_captcha/v2";
constexpr char kGuardedPhone[] = "13800000002";

TEST_F(CodeTest, CaptchasBeforeSendingAndLoggingInAreSignedAndOneCodeIsSent) {
  withLauncher([&] {
    openLogin();
    player.type("editPhone", "138&x=1#%");
    player.click("check_set_argee2");
    player.click("btn_send_code");
    EXPECT_EQ(player.await("error_toast").text.empty(), false);
    const SeenRequest hostile = services.requests(kSendPath).at(0);
    EXPECT_EQ(hostile.parameters.at("otp_channel_no"), "138&x=1#%");
    EXPECT_FALSE(hostile.parameters.contains("x"));
    EXPECT_EQ(parseJson(hostile.reply).value()["code"], 86005);
    expectSigned(hostile, SignRule::Values);

    player.type("editPhone", kGuardedPhone);
    player.click("btn_send_code");
    solveCaptcha();
    EXPECT_FALSE(player.await("\"重新发送(\"").enabled);
    player.type("editCode",
                services.get(std::string("/sandbox/login/code?phone=") + kGuardedPhone));
    player.click("btn_sj_login");
    solveCaptcha();
    player.await("CWelcomeDlg");
    const Json result = nextLogin();
    ASSERT_EQ(result["code"], 0) << result;
    EXPECT_EQ(result["data"]["uid"], 10002);
    EXPECT_EQ(result["data"]["loginQRCodePlatform"], "93");

    const auto sends = services.requests(kSendPath);
    ASSERT_THAT(sends, SizeIs(3));
    EXPECT_EQ(sends[1].body,
              "country_code=86&game_id=1001&otp_channel_category=tel&otp_channel_no=" +
                  std::string(kGuardedPhone) +
                  "&otp_type=login&sign=" + sends[1].parameters.at("sign"));
    EXPECT_THAT(sends[2].body, StartsWith("challenge=ch"));
    for (const char* name : {"ctoken", "img_code", "seccode", "validate"}) {
      EXPECT_TRUE(sends[2].parameters.contains(name)) << name;
    }

    const auto logins = services.requests(kLoginPath);
    ASSERT_THAT(logins, SizeIs(2));
    EXPECT_EQ(parseJson(logins[0].reply).value()["code"], 200007);
    const std::string captchaKey = parseJson(sends[2].reply).value()["data"]["captcha_key"];
    for (const SeenRequest& login : logins) {
      EXPECT_EQ(login.parameters.at("captcha_key"), captchaKey);
      EXPECT_EQ(login.parameters.at("mobile"), kGuardedPhone);
      EXPECT_TRUE(login.headers.contains("x-win-ver"));
    }
    // After the captcha, the whole form goes again with the captcha's values, all signed.
    EXPECT_EQ(logins[1].parameters.at("otp"), logins[0].parameters.at("otp"));
    EXPECT_THAT(logins[1].body, HasSubstr("&challenge=ch"));
    EXPECT_THAT(logins[1].body, HasSubstr("&validate="));
    for (const SeenRequest& each : services.requests("/api/kst/otp/.*")) {
      expectSigned(each, SignRule::Values);
    }

    const auto captchas = services.requests(kCaptchaPath);
    ASSERT_THAT(captchas, SizeIs(2));
    for (const SeenRequest& captcha : captchas) {
      EXPECT_THAT(captcha.body, StartsWith("captcha_category=acctAntiFraud&game_id=1001&sign="));
      EXPECT_THAT(runProgram({"openssl", "md5", "-r"}, std::string(kGameId) + kAppKey).output,
                  StartsWith(captcha.parameters.at("sign") + " "));
    }
    awaitLauncherEvents(services, "login.otp_login_need_captcha.api");
    expectNoneOfInTelemetry({captchaKey, issuedKeys().at(0), kAppKey});
  });
}

TEST_F(CodeTest, CountryMenuPicksTheCallingCodeAndTheCodeMustMatchIt) {
  withLauncher([&] {
    openLogin();
    player.click("btn_phone_quhao");
    player.await("CCountryMenuDlg");
    player.click("countrt_btn_2");
    player.awaitGone("CCountryMenuDlg");
    EXPECT_EQ(player.await("btn_phone_quhao").text, "+852");
    player.type("editPhone", "51234567");
    player.click("check_set_argee2");
    player.click("btn_send_code");
    player.await("\"重新发送\"");
    EXPECT_EQ(services.requests(kSendPath).at(0).parameters.at("country_code"), "852");

    player.type("editCode", "000000");
    player.click("btn_sj_login");
    player.await("error_toast");
    EXPECT_EQ(parseJson(services.requests(kLoginPath).at(0).reply).value()["code"], 86202);
    player.type("editCode", services.get("/sandbox/login/code?phone=51234567"));
    player.click("btn_sj_login");
    // A new number must pass the real-name check first.
    player.await("edt_rn_name");
    player.closeWindow("CNativeLoginDlg");
    EXPECT_EQ(launcher->next(WICKET_LOGIN_RESULT).text, envelope(-2, "取消登录"));
  });
}

}  // namespace
}  // namespace gsk::test
