#include "tests/launcher/login/login_test.h"

namespace gsk::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr char kQueryPath[] = "/passport/pre/h5/realName/process/query";
constexpr char kSubmitPath[] = "/passport/pre/h5/realName/submit";
constexpr char kName[] = "林 晓&=";
constexpr char kNumber[] = "11010120000101001X";

class RealNameTest : public LoginTest {
 protected:
  void logInAsNewcomer() {
    openLogin();
    player.click("btn_to_zm");
    typeAccount("newcomer");
    player.click("check_set_argee1");
    player.click("btn_zm_login");
    player.await("edt_rn_name");
  }

  void fillIn() {
    player.type("edt_rn_name", kName);
    player.type("edt_rn_id", kNumber);
    player.click("btn_rn_login");
  }

  /** The digest that a signed JSON body must carry, enciphered, as "sign". */
  static std::string expectedDigest(const std::string& body) {
    static constexpr char kDigest[] = R"(
import hashlib, json, sys
body = json.loads(sys.stdin.read())
body.pop('sign')
text = '&'.join(k + '=' + body[k] for k in sorted(body, key=str.encode)).encode()
form = b''.join(b'+' if c == 32 else bytes([c]) if 33 <= c <= 126 else b'%%%02X' % c for c in text)
print(hashlib.md5(form).hexdigest(), end='')
)";
    return runProgram({"python3", "-c", kDigest}, body).output;
  }
};

TEST_F(RealNameTest, SubmitEnciphersTheIdentitySignsAndPassesACaptcha) {
  withLauncher([&] {
    logInAsNewcomer();
    await("the notice", [&] {
      return player.property("edt_rn_notice", "plainText").find('\n') != std::string::npos;
    });
    EXPECT_THAT(player.property("edt_rn_notice", "plainText"),
                HasSubstr("方可进入游戏。\n沙盒不会保存"));
    fillIn();
    solveCaptcha();
    player.await("CMessageBox");
    player.click("CMessageBox > btn_0");
    player.await("CWelcomeDlg");
    const Json result = nextLogin();
    ASSERT_EQ(result["code"], 0) << result;
    EXPECT_EQ(result["data"]["uid"], 10003);

    const auto submits = services.requests(kSubmitPath);
    ASSERT_THAT(submits, SizeIs(2));
    for (const SeenRequest& each : services.requests("/passport/.*")) {
      const Json body = parseJson(each.body).value();
      EXPECT_EQ(decipher("real_name_sign", body["sign"]), expectedDigest(each.body));
      EXPECT_EQ(body["uid"], "10003");
      EXPECT_EQ(body["platform"], "h5");
      EXPECT_EQ(body["request_id"].get<std::string>().size(), 32u);
      EXPECT_EQ(each.headers.at("content-type"), "application/json");
    }
    for (const SeenRequest& each : submits) {
      const Json body = parseJson(each.body).value();
      EXPECT_EQ(decipher("real_name_name", body["cert_name"]), kName);
      EXPECT_EQ(decipher("real_name_id", body["id_card"]), kNumber);
    }
    const Json retried = parseJson(submits[1].body).value();
    EXPECT_EQ(retried["captcha_type"], "gee");
    EXPECT_EQ(retried["captcha_token"],
              parseJson(submits[0].reply).value()["data"]["captcha_token"]);
    const auto outcomes = awaitLauncherEvents(services, "real_name.submit.result", 2);
    for (const LauncherEvent& outcome : outcomes) EXPECT_EQ(outcome.extra["result"], true);
    expectNoneOfInTelemetry({issuedKeys().at(0), kNumber});
  });
}

TEST_F(RealNameTest, AnIdentityThatCannotBeEncipheredIsNotSent) {
  stage.set("keys", "real_name_id_key", "bm90IGEga2V5");
  withLauncher([&] {
    logInAsNewcomer();
    fillIn();
    EXPECT_EQ(player.await("error_toast").text, "网络错误，请重试！");
    const auto outcome = awaitLauncherEvents(services, "real_name.submit.result").at(0);
    EXPECT_EQ(outcome.extra["code"], -1);
    EXPECT_EQ(outcome.extra["error_msg"], "网络错误");
    EXPECT_THAT(services.requests(kSubmitPath), IsEmpty());
    EXPECT_THAT(services.requests(kQueryPath), SizeIs(1));
    player.await("edt_rn_name");
  });
}

}  // namespace
}  // namespace gsk::test
