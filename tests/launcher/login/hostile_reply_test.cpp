// What a login service gone wrong may answer to the trade of a cached key.

#include <map>

#include "tests/launcher/login/login_test.h"

namespace gsk::test {
namespace {

using ::testing::SizeIs;

constexpr char kAutoLoginPath[] = "/api/kst/auto\\.login";
constexpr size_t kFiveMegabytes = 5'000'000;

/** The service's answer for the account "player", with one member given as it stands in JSON. */
std::string autoLoginReply(const std::string& name, const std::string& value) {
  std::map<std::string, std::string> members = {
      {"code", "0"},     {"uid", "10001"},           {"uname", R"("星海旅人")"},
      {"face", R"("")"}, {"is_need_real_name", "1"}, {"is_real_name", "1"}};
  members[name] = value;
  std::string body;
  for (const auto& [member, text] : members) {
    body += (body.empty() ? "{\"" : ",\"") + member + "\":" + text;
  }
  return body + "}";
}

class HostileReplyTest : public LoginTest {
 protected:
  /** Logs in in the QR window, which leaves its key for the next QR login. */
  std::string logInByCode() {
    confirmQrLogin("player");
    const Json result = nextLogin(WICKET_QR_LOGIN_RESULT);
    EXPECT_EQ(result["code"], 0) << result;
    return result["data"].value("accessToken", "");
  }
};

TEST_F(HostileReplyTest, EachQrLoginWithACachedKeyGetsOneTrueAnswerWhateverTheServiceSays) {
  const std::string quote = "\"";
  const struct {
    const char* what;
    std::string reply;
    /** Whether the key still logs the player in; if not, the player is told why. */
    bool logsIn;
    std::string face = "";
  } cases[] = {
      {"a uid of five megabytes of digits", autoLoginReply("uid", std::string(kFiveMegabytes, '7')),
       false},
      {"a uid of 2^70", autoLoginReply("uid", "1180591620717411303424"), false},
      {"a uid that is a text", autoLoginReply("uid", R"("0")"), false},
      {"a uid of 100,000 letters", autoLoginReply("uid", quote + std::string(100'000, 'u') + quote),
       false},
      {"a uid that is a zero character", autoLoginReply("uid", R"("\u0000")"), false},
      {"an avatar's address of five megabytes",
       autoLoginReply("face", quote + "http://a/" + std::string(kFiveMegabytes, 'f') + quote),
       true},
      // The trade keeps the key; a key in the answer is not the player's.
      {"an access key of five megabytes",
       autoLoginReply("access_key", quote + std::string(kFiveMegabytes, 'k') + quote), true},
      {"a short avatar's address", autoLoginReply("face", R"("http://a/face.svg")"), true,
       "http://a/face.svg"},
  };
  withLauncher([&] {
    std::string key = logInByCode();
    size_t codeLogins = 1;
    size_t cachedLogins = 0;
    for (const auto& each : cases) {
      SCOPED_TRACE(each.what);
      services.script(kAutoLoginPath, {.body = each.reply, .times = 1});
      openQrLogin();
      if (each.logsIn) {
        const LauncherMessage cached = launcher->next(WICKET_CACHED_LOGIN_RESULT);
        ++cachedLogins;
        const Json result = cached.json();
        ASSERT_EQ(result["code"], 0) << cached.text.substr(0, 200);
        EXPECT_EQ(result["data"]["accessToken"], key);
        EXPECT_EQ(result["data"]["uid"], 10001);
        EXPECT_EQ(result["data"]["userName"], "星海旅人");
        EXPECT_EQ(result["data"]["face"], each.face);
        // The next one trades the same key.
        openQrLogin();
        EXPECT_EQ(nextLogin(WICKET_CACHED_LOGIN_RESULT)["data"]["accessToken"], key);
        ++cachedLogins;
      } else {
        player.await("CMessageDlg > labmessage");
        EXPECT_EQ(player.property("CMessageDlg > labmessage", "plainText"), "网络错误，请重试！");
        // The game closes the windows while the player is told.
        launcher->send(WICKET_CLOSE_DIALOGS);
        EXPECT_EQ(launcher->next(WICKET_QR_LOGIN_RESULT).text, envelope(-2, "取消登录"));
        ++codeLogins;
        // The key that failed is gone, so the next request opens the QR window.
        key = logInByCode();
        ++codeLogins;
      }
    }
    launcher->quit();
    EXPECT_THAT(launcher->received(WICKET_QR_LOGIN_RESULT), SizeIs(codeLogins));
    EXPECT_THAT(launcher->received(WICKET_CACHED_LOGIN_RESULT), SizeIs(cachedLogins));
    EXPECT_THAT(services.requests(kAutoLoginPath), SizeIs(std::size(cases) + 3));
  });
}

}  // namespace
}  // namespace gsk::test
