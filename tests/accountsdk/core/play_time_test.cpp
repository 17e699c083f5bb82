#include "common/base/clock.h"
#include "sandbox/gamepad/virtual_gamepad.h"
#include "tests/accountsdk/core/zksdk_fixture.h"

namespace gsk::test {
namespace {

/** Noon of today in UTC+8, outside the sandbox's play window of 20 to 21. */
int64_t chinaNoon() {
  constexpr int64_t kDay = 24 * 3600;
  const int64_t now = epochMilliseconds() / 1000;
  return now - (now + 8 * 3600) % kDay + 12 * 3600;
}

void fixClock(Services& services, int64_t seconds) {
  services.post("/sandbox/account/clock", Json{{"serverTime", seconds}}.dump());
}

/** A minor logged in at noon, shown the play-time notice. */
class PlayTimeTest : public ZksdkTest {
 protected:
  void SetUp() override {
    ZksdkTest::SetUp();
    fixClock(services, chinaNoon());
    cacheAccount(kMinor);
  }

  /** In the game: logs the minor in and waits for the notice. */
  void showTheNotice() {
    start();
    ASSERT_EQ(login().code, ZKSDK_LOGIN_OK);
    ZK(ZkSdkStartCollect)();
    player.await("anti_addiction_notice");
  }
};

TEST_F(ZksdkTest, MinorOutsideThePlayWindowIsToldAndLoggedOut) {
  fixClock(services, chinaNoon());
  cacheAccount(kMinor);
  playGame([&] {
    start();
    ZK(ZkSdkStartCollect)();  // Nobody is logged in: nothing starts.
    ASSERT_EQ(login().code, ZKSDK_LOGIN_OK);
    ZK(ZkSdkStopCollect)();
    ZK(ZkSdkStartCollect)();
    player.await("anti_addiction_notice");
    EXPECT_THAT(logouts.all(), IsEmpty()) << "the notice comes first";
    // Enter presses the notice's button, which the keyboard rules know as its default.
    player.press("Return");
    EXPECT_EQ(logouts.next(), ZKSDK_LOGOUT_NOTIFIED);
    player.awaitGone("anti_addiction_notice");
    EXPECT_EQ(events("zk_ui_antiAddiction_exposure").size(), 1u);
    // The overlay showed for the welcome and the notice, and hides once both have gone.
    await("the overlay to hide", [&] {
      const std::vector<bool> seen = overlays.all();
      return seen.size() >= 2 && !seen.back();
    });
    EXPECT_THAT(overlays.all(), ::testing::Contains(true));
    EXPECT_THAT(log(), HasSubstr("Not login!"));
  });
}

TEST_F(PlayTimeTest, NoticeLeftOverFromAnEndedSessionLogsNobodyOut) {
  playGame([&] {
    ASSERT_NO_FATAL_FAILURE(showTheNotice());
    ZK(ZkSdkLogOut)();
    // The logout empties the cache on the library's thread, a key at a time; the adult's account
    // comes after the last, or the logout would take part of it.
    await("the logout", [&] {
      const std::optional<Store> cache = loginCache();
      return !cache->getString("user_account") && !cache->getString("user_token") &&
             !cache->getString("ostrane_id") && !cache->getBool("login_status");
    });
    cacheAccount(kAdult);
    ASSERT_EQ(login().code, ZKSDK_LOGIN_OK);
    player.press("Return");
    player.awaitGone("anti_addiction_notice");
    EXPECT_EQ(ZK(ZkSdkPayByPayment)("gems", "{}", onPay), 0) << "the adult is still logged in";
    EXPECT_EQ(payments.next(), ZKSDK_NOT_PAID);
    EXPECT_THAT(logouts.all(), IsEmpty());
  });
}

TEST_F(PlayTimeTest, MinorsNoticeAnswersTheGamepad) {
  playGame([&] {
    ASSERT_NO_FATAL_FAILURE(showTheNotice());
    VirtualGamepad gamepad(VirtualGamepad::kXboxVendor);
    await("the gamepad",
          [&] { return log().find("Connected gamepad count: 1") != std::string::npos; });
    // A press counts once it is released, and one shorter than the watcher's look is missed.
    bool down = false;
    await("the notice to answer the A button", [&] {
      gamepad.set(SDL_CONTROLLER_BUTTON_A, down = !down);
      return !logouts.all().empty();
    });
    EXPECT_THAT(logouts.all(), ElementsAre(ZKSDK_LOGOUT_NOTIFIED));
    player.awaitGone("anti_addiction_notice");
  });
}

TEST_F(ZksdkTest, MinorWithoutTheAlertIsLoggedOutSilently) {
  fixClock(services, chinaNoon());
  const Json config = parseJson(services.get("/app/v1/config?appCode=starsea")).value_or(Json{});
  Json quiet = config;
  quiet["data"]["app"]["needAntiAddictionAlert"] = false;
  services.script("/app/v1/config", {.body = quiet.dump()});
  cacheAccount(kMinor);
  playGame([&] {
    start();
    ASSERT_EQ(login().code, ZKSDK_LOGIN_OK);
    ZK(ZkSdkStartCollect)();
    EXPECT_EQ(logouts.next(), ZKSDK_LOGOUT_SILENT);
    EXPECT_EQ(ZK(ZkSdkPayByPayment)("gems", "{}", onPay), 1) << "logged out";
  });
  EXPECT_EQ(loginCache()->getString("user_account"), kMinor) << "the account stays for next time";
}

}  // namespace
}  // namespace gsk::test
