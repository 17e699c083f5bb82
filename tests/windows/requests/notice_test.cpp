#include "platform/os/files.h"
#include "tests/windows/requests/request_test.h"

namespace gsk::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

using NoticeTest = RequestTest;

TEST_F(NoticeTest, EachAgreementTypeLoadsItsPageAndPassesOnTheAnswer) {
  const struct {
    int type;
    const char* query;
    const char* answeringPage;
    const char* script;
    int reply;
    std::string result;
  } cases[] = {
      {0, "type=0&agreement_type=privacy", "agreement", "ConsentAgreement(); RefuseAgreement()",
       546, envelope(0, "同意双协议")},
      {1, "type=1&agreement_type=updatetips", "agreement_frame", "ConfirmAgreement()", 546,
       envelope(0, "确定双协议")},
      {2, "type=3&agreement_type=userterms", "agreement", "RefuseAgreement()", 547,
       envelope(-2, "不同意双协议")},
      {3, "type=2&agreement_type=privacy", "agreement", "closeWindow()", 547,
       envelope(-1, "关闭双协议")},
      {-1, "type=100&agreement_type=", "agreement", "closeWindow()", 546,
       envelope(-1, "关闭双协议")},
  };
  withLauncher([&] {
    for (const auto& each : cases) {
      loading(each.answeringPage, [&] { agreement(each.type); });
      EXPECT_EQ(services.requests(".*/agreement.html").back().target,
                std::string("/pages/launcher/agreement.html?cef=true&game_id=1001"
                            "&app_key=sandbox-app-key&sdk_ver=5.0.5&") +
                    each.query + "&hide_close=1");
      services.runInPage(each.answeringPage, each.script);
      EXPECT_EQ(launcher->next(each.reply), (LauncherMessage{4, each.reply, each.result}));
    }

    loading("agreement", [&] { agreement(0, "agreement.html?v=2#top"); });
    EXPECT_THAT(services.evaluate("agreement", "location.href").dump(), HasSubstr("?v=2#top?cef="));
    player.await("CAgreementDlgmycef");
    loading("agreement", [&] { player.click("refreshbtn"); });
    services.evaluate(
        "agreement",
        "open('mailto:a@b'); open('ftp://example.org/'); open('https://example.org/?a=1'), 0");
    awaitLauncherEvents(services, "agreement.link.click", 2);
    await("the link", [&] { return !stage.openedLinks().empty(); });
    player.click("btn_close");
    EXPECT_EQ(launcher->next(546).text, envelope(-1, "关闭双协议"));
    launcher->quit();
    EXPECT_THAT(stage.openedLinks(), ElementsAre("https://example.org/?a=1"));
    expectNoSecretsInTelemetry();
  });
}

TEST_F(NoticeTest, ABurstOfWindowsFromThePageStartsAFewPrograms) {
  withLauncher([&] {
    loading("agreement", [&] { agreement(0); });
    services.evaluate("agreement",
                      "for (let n = 0; n < 200; ++n) open('https://example.org/?n=' + n); 0");
    // Each window's address reaches the launcher, which reports it.
    awaitLauncherEvents(services, "agreement.link.click", 4);
    await("the programs", [&] { return stage.openedLinks().size() >= 3; });
    player.click("btn_close");
    EXPECT_EQ(launcher->next(546).text, envelope(-1, "关闭双协议"));
    launcher->quit();
    EXPECT_EQ(stage.openedLinks().size(), 3u);
  });
}

TEST_F(NoticeTest, NativeNoticeAnswersWithoutABrowser) {
  withLauncher([&] {
    agreement(4);
    player.click("userBtn1");
    await("the link", [&] { return !stage.openedLinks().empty(); });
    EXPECT_THAT(stage.openedLinks(), ElementsAre(services.http() + "/legal/terms.html"));
    EXPECT_FALSE(player.find("Wnd_Title"));
    player.click("btn_cancle");
    EXPECT_EQ(launcher->next(546).text, envelope(-1, "关闭双协议"));

    agreement(4);
    player.click("btn_agree");
    EXPECT_EQ(launcher->next(546).text, envelope(0, "联运游戏同意双协议"));
    EXPECT_FALSE(hasMapped(launcher->process(), "qtwebengine_resources"));
  });
}

TEST_F(NoticeTest, AccountGoesToTheLogOffPageAloneAndAsPlainData) {
  const std::string hostile = "\"});closeWindow();//\\\n</script>\u2028";
  Json request{{"uid", 7},          {"uname", hostile},        {"gameId", kGameId},
               {"appKey", kAppKey}, {"accessKey", kAccessKey}, {"gameInfo", R"({"a":"/"})"}};
  withLauncher([&] {
    const auto open = [&] {
      loading("log_off", [&] { launcher->request(WICKET_OPEN_CLOSE_ACCOUNT, request); });
      await("the account",
            [&] { return services.evaluate("log_off", "!!window.account") == true; });
    };
    open();
    EXPECT_EQ(services.evaluate("log_off", "account"), (Json{{"accessKey", kAccessKey},
                                                             {"appKey", kAppKey},
                                                             {"gameId", kGameId},
                                                             {"uid", "7"},
                                                             {"uname", hostile},
                                                             {"userInfo", R"({"a":"/"})"},
                                                             {"sdk_ver", "5.0.5"}}));
    services.runInPage("log_off", R"(
        CloseAccountSuccess('{"uid":"9","close_time":5,"voucher_no":"V"}'); closeWindow())");
    EXPECT_EQ(launcher->next(549).json(), (Json{{"code", 0},
                                                {"data",
                                                 {{"close_time", "5"},
                                                  {"game_id", kGameId},
                                                  {"uid", "7"},
                                                  {"userName", hostile},
                                                  {"voucher_no", "V"}}}}));

    request["gameOpenId"] = "open-7";
    open();
    services.clickInPage("log_off", "#confirm");
    const Json data = launcher->next(549).json()["data"];
    EXPECT_EQ(data["game_open_id"], "open-7");
    EXPECT_FALSE(data.contains("uid"));

    open();
    awaitLauncherEvents(services, "close_account.loadend.view", 3);
    loading("log_off", [&] {
      services.runInPage("log_off", "location = '" + services.stranger() + "/logOff/'");
    });
    awaitLauncherEvents(services, "close_account.loadend.view", 4);
    EXPECT_EQ(services.evaluate("log_off", "typeof account"), "undefined");
    services.runInPage("log_off", "CloseAccountSuccess('{}'); closeWindow()");
    EXPECT_EQ(launcher->next(549).text, envelope(-1, "取消注销账号"));
  });
}

TEST_F(NoticeTest, OpenPlayTimeNoticeTakesLaterRequestsAndStaysOvertime) {
  withLauncher([&] {
    launcher->send(WICKET_OPEN_ANTI_ADDICTION_TIPS, "");
    player.click("closebtn");
    EXPECT_EQ(launcher->next(531), (LauncherMessage{6, 531, ""}));

    loading("play_time", [&] { launcher->send(530, page("play_time.html")); });
    player.await("closebtn");
    loading("play_time", [&] { launcher->send(532, page("play_time.html?overtime")); });
    player.awaitGone("closebtn");
    loading("play_time", [&] { launcher->send(530, page("play_time.html")); });
    player.closeWindow("CAntiAddictionDlg");
    EXPECT_EQ(launcher->next(533), (LauncherMessage{6, 533, ""}));
    launcher->quit();
    EXPECT_THAT(launcher->received(531), SizeIs(1));
  });
}

TEST_F(NoticeTest, SessionCookiesOutlastTheLauncher) {
  for (const std::string expected : {"", "seen=1"}) {
    withLauncher([&] {
      loading("user_info", [&] { launcher->send(WICKET_OPEN_USER_INFO, page("user_info.html")); });
      EXPECT_EQ(services.evaluate("user_info", "document.cookie"), expected);
      // Once a request carries it, the engine's cookie store has it: what is left is its writing.
      services.evaluate("user_info", "document.cookie = 'seen=1', fetch('cookie_check')");
      EXPECT_EQ(services.requests(".*/cookie_check").back().headers["cookie"], "seen=1");
      launcher->quit();
    });
  }
}

TEST_F(NoticeTest, NestedWindowsAnswerOnceThroughCloseAllAndQuit) {
  withLauncher(
      [&] {
        const auto notice = [](const char* window) {
          return envelope(100, "显示SDK弹框,需要显示出鼠标", window);
        };
        launcher->send(WICKET_OPEN_USER_INFO, page("user_info.html"));
        EXPECT_EQ(launcher->next(536), (LauncherMessage{7, 536, notice("获取用户信息弹框")}));
        loading("pay", [&] { order("T"); });
        EXPECT_EQ(launcher->next(521).text,
                  payResult(100, "T", "显示SDK弹框,需要显示出鼠标", "支付弹框"));
        loading("agreement", [&] { agreement(2); });
        EXPECT_EQ(launcher->next(547).text, notice("登录弹框"));
        agreement(0);

        launcher->send(WICKET_CLOSE_DIALOGS);
        EXPECT_EQ(launcher->next(547).text, envelope(-1, "关闭双协议"));
        EXPECT_EQ(launcher->next(521).text, payResult(-2, "T", "取消支付"));
        player.await("CGetUserInfoDlgmycef");
        EXPECT_THAT(launcher->received(537), IsEmpty());

        loading("log_off", [&] { launcher->send(WICKET_OPEN_CLOSE_ACCOUNT, "not JSON"); });
        EXPECT_EQ(launcher->next(549).text, notice("注销弹框"));
        launcher->quit();
        EXPECT_EQ(launcher->next(549).text, envelope(-1, "取消注销账号"));
        EXPECT_EQ(launcher->next(537), (LauncherMessage{7, 537, ""}));
        EXPECT_THAT(launcher->received(546), IsEmpty());
        EXPECT_THAT(launcherLineLogs(services), Contains("OpenAgreementDlg: ReOOpenAgreementDlg"));
      },
      {{"show_mouse_callback", true}});
}

TEST_F(NoticeTest, ExclusiveWindowComesBackWhenMinimised) {
  withLauncher(
      [&] {
        agreement(4);
        const std::string window = std::to_string(player.await("CAgreementDlg").window);
        runProgram({"xdotool", "windowminimize", "--sync", window});
        game->minimise();
        player.click("btn_agree");
        EXPECT_THAT(launcher->next(546).text, HasSubstr(R"("code":0)"));
        await("the game to be restored", [&] {
          const Rect bounds = game->bounds();
          return player.colourAt(bounds.x + 20, bounds.y + 20) == PlainGame::kColour;
        });
      },
      {{"exclusive_mode", true}});
}

TEST_F(NoticeTest, SkinBesideTheProgramReplacesFormsUnlessItIsUnreadable) {
  // It has limits that the notice's size exceeds, and lacks every control but one.
  const auto form = stage.temp() / "newAgreementDlg.xml";
  os::replaceFile(form, R"(<ui version="4.0"><widget class="QWidget" name="Custom">
      <property name="maximumSize"><size><width>50</width><height>50</height></size></property>
      <widget class="QPushButton" name="btn_agree"/></widget></ui>)");

  for (const auto& [password, window] :
       {std::pair("QwErTyUi-oPaS-dFgH-jKlZ-xCvBnMqWeRtY", "Custom"), {"other", "CAgreementDlg"}}) {
    runProgram({"zip", "-qj", "-P", password, stage.kit() / "skin.zip", form});
    withLauncher([&, name = std::string(window)] {
      agreement(4);
      EXPECT_EQ(player.await(name + " > form").bounds.width, 600);
      player.click("btn_agree");
      EXPECT_THAT(launcher->next(546).text, HasSubstr(R"("code":0)"));
      launcher->quit();
    });
  }
}

}  // namespace
}  // namespace gsk::test
