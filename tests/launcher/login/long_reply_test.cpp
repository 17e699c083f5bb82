// Replies that would not fit a message to the game.

#include <functional>
#include <map>

#include "tests/launcher/login/login_test.h"

namespace gsk::test {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

/** The most that a message to the game carries as its text. */
constexpr size_t kLongestText = WICKET_LONGEST_TEXT;

class LongReplyTest : public LoginTest {
 protected:
  /** The name that the login service gave in its last reply on this path. */
  std::string issuedName(const std::string& path) {
    const Json reply = parseJson(services.requests(path).back().reply).value();
    return reply.contains("data") ? reply["data"]["uname"] : reply["uname"];
  }

  /** Asks to close the account and has the page report it closed with this voucher. */
  void closeAccount(const std::string& userName, const std::string& voucherScript) {
    const Json request{{"uid", 7}, {"uname", userName}, {"gameId", kGameId}, {"appKey", kAppKey}};
    loading("log_off", [&] { launcher->request(WICKET_OPEN_CLOSE_ACCOUNT, request); });
    await("the account", [&] { return services.evaluate("log_off", "!!window.account") == true; });
    services.runInPage("log_off",
                       "CloseAccountSuccess(JSON.stringify({close_time: 5, voucher_no: " +
                           voucherScript + "})); closeWindow()");
  }

  /** The result names the player by the longest start of the name that fits, cut between
   *  characters, and keeps the rest whole. */
  static void expectShortenedName(const LauncherMessage& result, const std::string& name) {
    ASSERT_LE(result.text.size(), kLongestText);
    Json json = result.json();
    ASSERT_EQ(json["code"], 0) << result.text.substr(0, 200);
    const std::string shown = json["data"]["userName"];
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(name.substr(0, shown.size()), shown);
    const size_t next =
        shown.size() + (static_cast<unsigned char>(name[shown.size()]) < 0x80 ? 1 : 3);
    json["data"]["userName"] = name.substr(0, next);
    EXPECT_GT(json.dump().size(), kLongestText) << "a character more would have fitted";
  }
};

TEST_F(LongReplyTest, AFiveMegabyteNameIsShortenedAndEachLoginAnsweredOnce) {
  withLauncher([&] {
    openQrLogin();
    services.awaitRequests("/api/kst/qrcode/login/generate");
    services.post("/sandbox/login/qr/scan");
    player.await("scanned_text");
    services.post("/sandbox/login/qr/confirm?account=longname");
    const LauncherMessage byCode = launcher->next(WICKET_QR_LOGIN_RESULT);
    const std::string name = issuedName("/api/kst/qrcode/login/status/poll");
    ASSERT_GT(name.size(), 5'000'000u);
    expectShortenedName(byCode, name);

    // The access key that the code login left is traded for the account once more.
    openQrLogin();
    const LauncherMessage cached = launcher->next(WICKET_CACHED_LOGIN_RESULT);
    expectShortenedName(cached, issuedName("/api/kst/auto\\.login"));
    EXPECT_EQ(cached.json()["data"]["accessToken"], byCode.json()["data"]["accessToken"]);

    launcher->quit();
    EXPECT_THAT(launcher->received(WICKET_QR_LOGIN_RESULT), SizeIs(1));
    EXPECT_THAT(launcher->received(WICKET_CACHED_LOGIN_RESULT), SizeIs(1));
    EXPECT_THAT(launcher->received(WICKET_LOGIN_RESULT), IsEmpty());
  });
}

TEST_F(LongReplyTest, EachReplyThatCannotFitIsShortenedOrGivesWayToItsFailureResult) {
  const std::string gamesName = std::string(2400, 'n');
  const struct {
    const char* what;
    int reply;
    std::function<void()> ask;
    std::function<void(const LauncherMessage&)> check;
  } cases[] = {
      {"a password login of a five megabyte name", WICKET_LOGIN_RESULT,
       [&] {
         openLogin();
         player.click("btn_to_zm");
         typeAccount("longname");
         player.click("check_set_argee1");
         player.click("btn_zm_login");
       },
       [&](const LauncherMessage& result) {
         expectShortenedName(result, issuedName("/api/kst/login"));
         EXPECT_EQ(result.json()["data"]["accessToken"], issuedKeys().back());
       }},
      {"a closed account whose name leaves no room for the page's voucher",
       WICKET_CLOSE_ACCOUNT_RESULT, [&] { closeAccount(gamesName, "'V'.repeat(300)"); },
       [&](const LauncherMessage& result) {
         expectShortenedName(result, gamesName);
         EXPECT_EQ(result.json()["data"]["voucher_no"], std::string(300, 'V'));
       }},
      {"a closed account whose voucher no reply can carry", WICKET_CLOSE_ACCOUNT_RESULT,
       [&] { closeAccount("player", "'V'.repeat(5000000)"); },
       [&](const LauncherMessage& result) {
         EXPECT_EQ(result.text, envelope(-1, "取消注销账号"));
       }},
  };
  withLauncher([&] {
    std::map<int, size_t> expected;
    for (const auto& each : cases) {
      SCOPED_TRACE(each.what);
      each.ask();
      each.check(launcher->next(each.reply));
      ++expected[each.reply];
    }
    launcher->quit();
    for (const auto& [reply, count] : expected) {
      EXPECT_THAT(launcher->received(reply), SizeIs(count)) << reply;
    }
  });
}

}  // namespace
}  // namespace gsk::test
