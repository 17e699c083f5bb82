#include <sys/stat.h>

#include <functional>
#include <map>

#include "platform/os/files.h"
#include "tests/launcher/login/login_test.h"

namespace gsk::test {
namespace {

namespace fs = std::filesystem;

using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr char kAutoLoginPath[] = "/api/kst/auto\\.login";

class AutomaticTest : public LoginTest {
 protected:
  /** Logs in by password through the login window; the game gets the result. */
  Json logInByPassword(const std::string& account) {
    openLogin();
    player.click("btn_to_zm");
    typeAccount(account);
    player.click("check_set_argee1");
    player.click("btn_zm_login");
    player.await("CWelcomeDlg");
    return nextLogin();
  }

  /** The message that the launcher shows before it opens the login window. */
  std::string dismissMessage() {
    player.await("CMessageDlg > labmessage");
    const std::string text = player.property("CMessageDlg > labmessage", "plainText");
    player.click("CMessageDlg > btn_close");
    return text;
  }

  /** Every file that the launcher keeps for the player, outside the kit. */
  std::vector<fs::path> keptFiles() const {
    std::vector<fs::path> files;
    for (const fs::path& root : {stage.temp(), stage.home(), stage.kit() / "TavSDKLog"}) {
      if (!fs::exists(root)) continue;
      for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && !entry.is_symlink()) files.push_back(entry.path());
      }
    }
    return files;
  }

  void expectNoFileHolds(const std::vector<std::string>& secrets) const {
    for (const fs::path& file : keptFiles()) {
      const std::string text = os::readFile(file).value_or("");
      for (const std::string& secret : secrets) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << file;
      }
    }
  }
};

TEST_F(AutomaticTest, RestartLogsInWithTheCachedKeyUntilItExpires) {
  const fs::path logSwitch = stage.root() / "TavGameSDK.ini";
  ASSERT_TRUE(os::replaceFile(logSwitch, "[CONFIG]\nCreateLogFile=1\n"));
  stage.install(logSwitch, "TavGameSDK.ini");
  withLauncher([&] { ASSERT_EQ(logInByPassword("player")["code"], 0); });
  const std::string accessKey = issuedKeys().at(0);

  for (const fs::path& file : keptFiles()) {
    if (file.string().find("gamecache_") == std::string::npos) continue;
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 077, 0u) << file;
    ASSERT_EQ(::stat(file.parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 077, 0u) << file.parent_path();
  }

  withLauncher([&] {
    openLogin(true, {{"showWelcome", false}});
    const Json cached = nextLogin(WICKET_CACHED_LOGIN_RESULT);
    ASSERT_EQ(cached["code"], 0) << cached;
    EXPECT_EQ(cached["data"]["accessToken"], accessKey);
    EXPECT_EQ(cached["data"]["loginQRCodePlatform"], "91");
    const SeenRequest traded = services.requests(kAutoLoginPath).at(0);
    EXPECT_EQ(traded.parameters.at("access_key"), accessKey);
    EXPECT_TRUE(traded.headers.contains("x-udid"));
    expectSigned(traded, SignRule::EncodedValuesByName);
    EXPECT_FALSE(player.find("CNativeLoginDlg"));
    awaitLauncherEvents(services, "native_auto_login.cache_login_result.api");
    EXPECT_THAT(launcherEvents(services, "login.window.show"), SizeIs(1));

    services.post("/sandbox/login/expire");
    openLogin(true);
    EXPECT_EQ(dismissMessage(), "您的登录态已过期,请重新登录");
    player.await("btn_to_zm");
    EXPECT_FALSE(player.find("btn_cache_login"));
    player.closeWindow("CNativeLoginDlg");
    EXPECT_EQ(launcher->next(WICKET_LOGIN_RESULT).text, envelope(-2, "取消登录"));
    EXPECT_THAT(launcher->received(WICKET_CACHED_LOGIN_RESULT), SizeIs(1));

    // Without a cached account the window opens at once.
    openLogin(true);
    player.await("btn_to_zm");
    player.closeWindow("CNativeLoginDlg");
    EXPECT_EQ(launcher->next(WICKET_LOGIN_RESULT).text, envelope(-2, "取消登录"));
    EXPECT_THAT(services.requests(kAutoLoginPath), SizeIs(2));
    expectNoneOfInTelemetry({accessKey, "demo1234"});
  });
  ASSERT_TRUE(fs::exists(stage.kit() / "TavSDKLog"));
  expectNoFileHolds({accessKey, "demo1234"});
}

TEST_F(AutomaticTest, EachRefusalOfTheCachedKeyLeadsToTheLoginWindow) {
  const struct {
    std::string reply;
    std::string message;
    const char* view;
    const char* event;
  } cases[] = {
      {R"({"code":500101,"message":"冷静期"})", "账户注销冷静期中", "btn_cache_login",
       "account_close_ing.ok.click"},
      {R"({"code":500034,"user_limit_status":1,"limit_alert_message":"今日已满"})", "今日已满",
       "btn_cache_login", "anti_login.ok.click"},
      {R"({"code":500036})", "登录失败，请重试(code:500036)", "btn_cache_login", nullptr},
      {R"({"code":0,"uid":"not a number"})", "网络错误，请重试！", "btn_cache_login", nullptr},
      {R"({"code":500091})", "", "btn_bind_sj", nullptr},
  };
  withLauncher([&] {
    ASSERT_EQ(logInByPassword("player")["code"], 0);
    for (const auto& each : cases) {
      services.script(kAutoLoginPath, {.body = each.reply, .times = 1});
      openLogin(true);
      if (!each.message.empty()) {
        EXPECT_EQ(dismissMessage(), each.message) << each.reply;
      }
      player.await(each.view);
      if (each.event) awaitLauncherEvents(services, each.event);
      player.closeWindow("CNativeLoginDlg");
      EXPECT_EQ(launcher->next(WICKET_LOGIN_RESULT).text, envelope(-2, "取消登录"));
    }
    EXPECT_THAT(launcher->received(WICKET_CACHED_LOGIN_RESULT), IsEmpty());
    const auto results =
        awaitLauncherEvents(services, "native_auto_login.cache_login_result.api", std::size(cases));
    // Only the bind-phone refusal shows nothing.
    EXPECT_EQ(std::ranges::count_if(
                  results, [](const auto& each) { return !each.extra.contains("error_msg"); }),
              1);
  });
}

TEST_F(AutomaticTest, TheGamesCloseWhileARefusalIsShownEndsTheRequestWithOneAnswer) {
  withLauncher([&] {
    ASSERT_EQ(logInByPassword("player")["code"], 0);
    services.script(kAutoLoginPath,
                    {.body = R"({"code":0,"uid":1180591620717411303424})", .times = 1});
    openLogin(true);
    player.await("CMessageDlg > labmessage");
    launcher->send(WICKET_CLOSE_DIALOGS);
    EXPECT_EQ(launcher->next(WICKET_LOGIN_RESULT).text, envelope(-2, "取消登录"));
    // The account stays, for the next request.
    openLogin(true, {{"showWelcome", false}});
    EXPECT_EQ(nextLogin(WICKET_CACHED_LOGIN_RESULT)["code"], 0);
    launcher->quit();
    EXPECT_THAT(launcher->received(WICKET_LOGIN_RESULT), SizeIs(2));
    EXPECT_THAT(launcher->received(WICKET_CACHED_LOGIN_RESULT), SizeIs(1));
  });
}

// A saved login that worked is the one answer, whatever window shows it when the game closes them.
TEST_F(AutomaticTest, TheGamesCloseWhileASavedLoginIsShownLeavesItsSuccessTheOneAnswer) {
  constexpr char kAlert[] = "CMessageDlg > labmessage";
  const auto fromCache = [this] { openLogin(true); };
  const auto inTheWindow = [this] {
    openLogin();
    player.click("btn_cache_login");
  };
  const struct {
    const char* what;
    std::function<void()> request;
    /** Dismissed first, if given. */
    const char* before;
    const char* shown;
    int answer;
  } cases[] = {
      {"the limit alert before the welcome", fromCache, nullptr, kAlert,
       WICKET_CACHED_LOGIN_RESULT},
      {"the welcome", fromCache, kAlert, "CWelcomeDlg", WICKET_CACHED_LOGIN_RESULT},
      {"the limit alert after a QR login", [this] { openQrLogin(); }, nullptr, kAlert,
       WICKET_CACHED_LOGIN_RESULT},
      {"the login window's limit alert", inTheWindow, nullptr, kAlert, WICKET_LOGIN_RESULT},
      {"the login window's welcome", inTheWindow, kAlert, "CWelcomeDlg", WICKET_LOGIN_RESULT},
  };
  withLauncher([&] {
    // The junior's logins come with a limit alert.
    confirmQrLogin("junior");
    dismissMessage();
    ASSERT_EQ(nextLogin(WICKET_QR_LOGIN_RESULT)["code"], 0);
    openLogin();
    player.click("btn_to_zm");
    typeAccount("junior");
    player.click("check_set_argee1");
    player.click("btn_zm_login");
    dismissMessage();
    ASSERT_EQ(nextLogin()["code"], 0);

    std::map<int, size_t> answers = {{WICKET_LOGIN_RESULT, 1}, {WICKET_QR_LOGIN_RESULT, 1}};
    for (const auto& each : cases) {
      SCOPED_TRACE(each.what);
      each.request();
      if (each.before) dismissMessage();
      player.await(each.shown);
      launcher->send(WICKET_CLOSE_DIALOGS);
      const Json result = nextLogin(each.answer);
      EXPECT_EQ(result["code"], 0) << result;
      EXPECT_EQ(result["data"]["gameOpenId"], "open-junior");
      ++answers[each.answer];
    }
    launcher->quit();
    for (const auto& [id, count] : answers) EXPECT_THAT(launcher->received(id), SizeIs(count));
  });
}

// The box offers the deletion by default; a box that an end closed was never answered.
TEST_F(AutomaticTest, AnEndWhileADeletionIsAskedKeepsTheAccountAndAnswersOnce) {
  constexpr char kAccount[] = "星海旅人";
  withLauncher([&] { ASSERT_EQ(logInByPassword("player")["code"], 0); });
  const struct {
    const char* name;
    void (*end)(Stage&, Launcher&);
    /** A stopped link hears nothing more. */
    size_t results;
  } ends[] = {
      {"close all",
       [](Stage&, Launcher& launcher) {
         launcher.send(WICKET_CLOSE_DIALOGS);
         launcher.quit();
       },
       1},
      {"quit", [](Stage&, Launcher& launcher) { launcher.quit(); }, 1},
      {"stop",
       [](Stage& stage, Launcher& launcher) {
         launcher.stop();
         await("no launcher", [&] { return stage.processes("Castellan").empty(); });
       },
       0},
  };
  for (const auto& [name, end, results] : ends) {
    withLauncher([&] {
      openLogin();
      EXPECT_EQ(player.await("user_name").text, kAccount);
      player.click("cache_arrow_expand_btn");
      player.click("close_btn_0");
      player.await("CMessageBox");
      end(stage, *launcher);
      EXPECT_THAT(launcher->received(WICKET_LOGIN_RESULT), SizeIs(results)) << name;
    });
  }
  withLauncher([&] {
    openLogin();
    EXPECT_EQ(player.await("user_name").text, kAccount);
  });
  EXPECT_THAT(launcherEvents(services, "delete_account.delete.api"), IsEmpty());
}

TEST_F(AutomaticTest, TheGamesFolderNameStaysOneFolder) {
  withLauncher([&] {
    openLogin(false, {{"cacheDir", "../../outside"}});
    player.click("btn_to_zm");
    typeAccount("player");
    player.click("check_set_argee1");
    player.click("btn_zm_login");
    player.await("CWelcomeDlg");
    ASSERT_EQ(nextLogin()["code"], 0);
  });
  const auto files = keptFiles();
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) EXPECT_EQ(file.string().find("/outside"), std::string::npos);
  EXPECT_FALSE(fs::exists(stage.root() / "outside"));
  EXPECT_FALSE(fs::exists(stage.temp().parent_path().parent_path() / "outside"));
}

TEST_F(AutomaticTest, TwoCachedAccountsCanBePickedDeletedAndSwitchedOnTheWelcome) {
  withLauncher([&] {
    ASSERT_EQ(logInByPassword("player")["code"], 0);
    openLogin();
    player.click("btn_change_user");
    player.click("btn_to_zm");
    typeAccount("junior");
    player.click("check_set_argee1");
    player.click("btn_zm_login");
    EXPECT_EQ(dismissMessage(), "您是未成年玩家，今日还可游戏 60 分钟。");
    const Json junior = nextLogin();
    EXPECT_EQ(junior["data"]["gameOpenId"], "open-junior");
    EXPECT_FALSE(junior["data"].contains("uid"));

    openLogin(true);
    EXPECT_EQ(dismissMessage(), "您是未成年玩家，今日还可游戏 60 分钟。");
    player.click("CWelcomeDlg > btn_switch_account");
    EXPECT_EQ(player.await("user_name").text, "小小探险家");
    player.click("cache_arrow_expand_btn");
    player.click("close_btn_0");
    player.click("CMessageBox > btn_0");
    player.awaitGone("CMessageBox");
    EXPECT_EQ(player.await("user_name").text, "小小探险家");

    player.click("cache_arrow_expand_btn");
    player.click("CCacheUserMenuDlg > \"星海旅人\"");
    player.awaitGone("CCacheUserMenuDlg");
    EXPECT_EQ(player.await("user_name").text, "星海旅人");
    player.click("cache_arrow_expand_btn");
    player.click("close_btn_0");
    player.click("CMessageBox > btn_1");
    player.awaitGone("CMessageBox");
    EXPECT_EQ(player.await("user_name").text, "星海旅人");
    awaitLauncherEvents(services, "delete_account.delete.api");

    player.click("btn_cache_login");
    player.await("CWelcomeDlg");
    const Json result = nextLogin();
    EXPECT_EQ(result["data"]["uid"], 10001);
    EXPECT_EQ(result["data"]["loginQRCodePlatform"], "90");
    EXPECT_THAT(launcher->received(WICKET_CACHED_LOGIN_RESULT), IsEmpty());
    launcher->quit();
    EXPECT_THAT(launcher->received(WICKET_LOGIN_RESULT), SizeIs(3));
  });
}

}  // namespace
}  // namespace gsk::test
