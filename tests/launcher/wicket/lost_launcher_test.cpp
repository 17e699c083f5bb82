#include <cstdlib>

#include "sandbox/stage/launcher.h"
#include "tests/support/staged_test.h"

namespace gsk::test {
namespace {

using namespace ::testing;

using LostLauncherTest = StagedTest;

constexpr int kCancelled = -2;
constexpr int kFailed = -1;

Json loginRequest() {
  return {{"gameid", kGameId}, {"appkey", kAppKey}, {"zoneid", "7"}, {"merchantID", "42"}};
}

Json payRequest(const std::string& order) {
  return {{"gameId", kGameId},  {"appKey", kAppKey}, {"uid", 7},
          {"accessKey", "key"}, {"amount", 600},     {"outTradeNo", order}};
}

TEST_F(LostLauncherTest, RequestSentAsTheLauncherIsKilledIsServedByItsHeir) {
  struct Case {
    int request;
    Json members;
    int result;
  };
  const Case cases[] = {{WICKET_OPEN_LOGIN, loginRequest(), WICKET_LOGIN_RESULT},
                        {WICKET_OPEN_PAY, payRequest("T1"), WICKET_PAY_RESULT},
                        {WICKET_OPEN_LOGIN, loginRequest(), WICKET_LOGIN_RESULT},
                        {WICKET_OPEN_PAY, payRequest("T2"), WICKET_PAY_RESULT}};
  play([&] {
    PlainGame game(stage);
    Launcher launcher(stage, game);
    launcher.awaitReady();
    size_t ready = 1;
    for (const Case& each : cases) {
      SCOPED_TRACE(each.members.dump());
      // Not waited for: the request leaves while the launcher dies.
      killProcess(launcher.process());
      launcher.request(each.request, each.members);
      launcher.send(WICKET_CLOSE_DIALOGS);
      EXPECT_EQ(launcher.next(each.result).json()["code"], kCancelled);
      launcher.awaitReady(++ready);
    }
    launcher.quit();
    EXPECT_THAT(launcher.received(WICKET_LOGIN_RESULT), SizeIs(2));
    EXPECT_THAT(launcher.received(WICKET_PAY_RESULT), SizeIs(2));
  });
}

TEST_F(LostLauncherTest, StartIsRefusedWhereNoDisplayIsNamed) {
  for (const char* display : {static_cast<const char*>(nullptr), ""}) {
    play([&] {
      display ? ::setenv("DISPLAY", display, 1) : ::unsetenv("DISPLAY");
      const os::Library wicket = stage.load("Wicket");
      EXPECT_EQ(GSK_ENTRY(wicket, Wicket_Start)(kLaunchJson, "{}", nullptr), WICKET_FAILED);
      EXPECT_EQ(GSK_ENTRY(wicket, Wicket_Send)(WICKET_OPEN_LOGIN, "{}"), WICKET_NOT_STARTED);
      EXPECT_THAT(stage.processes("Castellan"), IsEmpty());
    });
  }
}

TEST_F(LostLauncherTest, HeldRequestsFailOnceWhereNoLauncherGreetsAndLaterOnesAreRefused) {
  play([&] {
    PlainGame game(stage);
    // A display that nobody serves: every launcher ends before its greeting.
    ::setenv("DISPLAY", ":97", 1);
    Launcher launcher(stage, game);
    launcher.request(WICKET_OPEN_LOGIN, loginRequest());
    launcher.request(WICKET_OPEN_PAY, payRequest("T"));
    launcher.send(WICKET_OPEN_USER_INFO, services.http() + "/pages/welcome.html");
    launcher.send(WICKET_LOGOUT);

    const Json login = launcher.next(WICKET_LOGIN_RESULT).json();
    EXPECT_EQ(login["code"], kFailed);
    const Json pay = launcher.next(WICKET_PAY_RESULT).json();
    EXPECT_EQ(pay["code"], kFailed);
    EXPECT_EQ(pay["outTradeNo"], "T");
    EXPECT_EQ(launcher.next(WICKET_USER_INFO_CLOSED), (LauncherMessage{7, 537, ""}));

    EXPECT_EQ(launcher.offer(WICKET_OPEN_LOGIN, loginRequest().dump()), WICKET_FAILED);
    // The launcher that the refused call tries ends before its greeting too.
    await("no launcher", [&] { return stage.processes("Castellan").empty(); });
    EXPECT_EQ(launcher.offer(WICKET_OPEN_PAY, payRequest("U").dump()), WICKET_FAILED);
    await("no launcher", [&] { return stage.processes("Castellan").empty(); });
    EXPECT_THAT(launcher.received(WICKET_LOGIN_RESULT), SizeIs(1));
    EXPECT_THAT(launcher.received(WICKET_PAY_RESULT), SizeIs(1));
    EXPECT_THAT(launcher.received(WICKET_USER_INFO_CLOSED), SizeIs(1));
    launcher.stop();
  });
}

}  // namespace
}  // namespace gsk::test
