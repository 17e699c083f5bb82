#include "platform/os/files.h"
#include "tests/launcher/login/login_test.h"

namespace gsk::test {
namespace {

namespace fs = std::filesystem;

using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr char kPollPath[] = "/api/kst/qrcode/login/status/poll";
constexpr char kAppLink[] = "tavgame://portal/auth/login/qrcode";

class QrTest : public LoginTest {
 protected:
  /** What a phone reads from the code on the screen. */
  std::string readCode() {
    const fs::path picture = stage.root() / "screen.png";
    player.screenshot(picture);
    const ProgramResult read = runProgram({"zbarimg", "--raw", "-q", picture.string()});
    fs::remove(picture);
    return read.output.substr(0, read.output.find('\n'));
  }

  std::string newestTicket() {
    return parseJson(services.requests(kGeneratePath).back().reply).value()["ticket"];
  }

  std::string platformText(const std::string& ticket) {
    return services.http() + "/sandbox/login/phone?ticket=" + ticket + "&fromNative=" + kAppLink +
           "&id=5000000001";
  }

  /** The launcher draws a code after the click that asked for it has been taken, so the screen is
   *  read until it shows the one awaited, or the wait is up. */
  void expectCode(const std::string& code) {
    std::string shown;
    waitUntil([&] { return (shown = readCode()) == code; });
    EXPECT_EQ(shown, code);
  }

  void awaitEnabled(const std::string& selector) {
    await(selector, [&] {
      const auto found = player.find(selector);
      return found && found->enabled;
    });
  }

  /** The codes and app icons that the launcher has left for the player. */
  std::vector<fs::path> leftPictures() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(stage.temp())) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(".bmp") || name.ends_with("icon.svg")) found.push_back(entry.path());
    }
    return found;
  }

  std::optional<fs::path> userInfoFile() const {
    for (const auto& entry : fs::recursive_directory_iterator(stage.temp())) {
      if (entry.path().filename() == "UserInfo.ini") return entry.path();
    }
    return std::nullopt;
  }
};

TEST_F(QrTest, LoginViewDrawsACodeForEachAppAndLeavesNoFiles) {
  withLauncher([&] {
    openLogin();
    player.click("btn_sj_back");
    awaitEnabled("btn_qr_tavelo");
    const std::string first = newestTicket();
    expectCode(std::string(kAppLink) + "?" + first);
    EXPECT_EQ(player.await("btn_qr_game").text, "星海手游");

    player.click("btn_qr_tavelo");
    expectCode(platformText(first));
    const SeenRequest generated = services.requests(kGeneratePath).at(0);
    expectSigned(generated, SignRule::EncodedValuesByName);
    EXPECT_EQ(generated.body, "game_id=1001&timestamp=" + generated.parameters.at("timestamp") +
                                  "&sign=" + generated.parameters.at("sign"));
    EXPECT_EQ(generated.parameters.at("timestamp").size(), 10u);

    services.post("/sandbox/login/qr/expire");
    const size_t tickets = services.requests(kGeneratePath).size();
    player.click("btn_fresh_off");
    // The buttons were enabled before the click too.
    await("a new ticket", [&] { return services.requests(kGeneratePath).size() > tickets; });
    awaitEnabled("btn_qr_tavelo");
    const std::string second = newestTicket();
    EXPECT_NE(second, first);
    // A new ticket keeps the app that was chosen.
    expectCode(platformText(second));

    services.post("/sandbox/login/qr/scan");
    awaitLauncherEvents(services, "native_qrlogin.status.show");
    services.post("/sandbox/login/qr/confirm?account=player");
    player.await("CWelcomeDlg");
    const Json result = nextLogin();
    EXPECT_EQ(result["data"]["uid"], 10001);
    EXPECT_EQ(result["data"]["loginQRCodePlatform"], "3");

    const auto polls = services.requests(kPollPath);
    ASSERT_THAT(polls, ::testing::Not(IsEmpty()));
    for (const SeenRequest& poll : polls) {
      expectSigned(poll, SignRule::Values);
      EXPECT_TRUE(poll.parameters.contains("mac_id"));
    }
    EXPECT_EQ(polls.back().parameters.at("ticket"), second);
    EXPECT_EQ(polls.back().parameters.at("merchant_id"), "42");
    expectNoneOfInTelemetry({first, second, issuedKeys().at(0)});
  });
  EXPECT_THAT(leftPictures(), IsEmpty());
}

TEST_F(QrTest, LoginViewDropsTheAnswerForATicketItGaveUp) {
  withLauncher([&] {
    openLogin();
    player.click("btn_sj_back");
    awaitEnabled("btn_qr_tavelo");
    services.script(kPollPath, {.action = Scripted::Action::Hold});
    const size_t before = services.requests(kPollPath).size();
    await("a held poll", [&] { return services.requests(kPollPath).size() > before; });
    services.post("/sandbox/login/qr/confirm?account=player");
    player.click("btn_qr_back");
    // The click must have taken the view back before the held answer arrives.
    player.await("btn_to_zm");
    services.release(kPollPath);
    services.awaitRequests(kPollPath, before + 1);
    player.await("btn_to_zm");
    player.closeWindow("CNativeLoginDlg");
    EXPECT_EQ(launcher->next(WICKET_LOGIN_RESULT).text, envelope(-2, "取消登录"));
  });
  EXPECT_THAT(leftPictures(), IsEmpty());
}

TEST_F(QrTest, QrWindowKeepsItsLoginForNextTimeUntilTheKeyExpires) {
  withLauncher([&] {
    openQrLogin();
    const auto icons = [&] { return player.findAll("page_indicator_layout > .QLabel"); };
    await("both icons", [&] { return icons().size() == 2; });
    const Rect left = icons()[0].bounds;
    const Rect right = icons()[1].bounds;
    EXPECT_NE(player.colourAt(left.x + 4, left.y + left.height / 2),
              player.colourAt(right.x + 4, right.y + right.height / 2));
    expectCode(platformText(newestTicket()));

    services.post("/sandbox/login/qr/scan");
    player.await("scanned_text");
    services.post("/sandbox/login/qr/confirm?account=player");
    const Json result = nextLogin(WICKET_QR_LOGIN_RESULT);
    ASSERT_EQ(result["code"], 0) << result;
    const std::string accessKey = result["data"]["accessToken"];
    for (const SeenRequest& poll : services.requests(kPollPath)) {
      expectSigned(poll, SignRule::EncodedValuesByName);
      EXPECT_FALSE(poll.parameters.contains("mac_id"));
    }

    const auto saved = userInfoFile();
    ASSERT_TRUE(saved);
    EXPECT_EQ(fs::status(*saved).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(os::readFile(*saved).value().find(accessKey), std::string::npos);

    openQrLogin();
    const Json cached = nextLogin(WICKET_CACHED_LOGIN_RESULT);
    EXPECT_EQ(cached["data"]["accessToken"], accessKey);
    EXPECT_EQ(cached["data"]["loginQRCodePlatform"], "3");
    EXPECT_EQ(services.requests("/api/kst/auto\\.login").at(0).parameters.at("access_key"),
              accessKey);

    services.post("/sandbox/login/expire");
    openQrLogin();
    player.await("CMessageDlg > labmessage");
    EXPECT_EQ(player.property("CMessageDlg > labmessage", "plainText"),
              "您的登录态已过期,请重新登录");
    player.click("CMessageDlg > btn_close");
    player.await("page_indicator_layout > .QLabel");
    player.click("CQRLoginDlg > btn_close");
    EXPECT_EQ(launcher->next(WICKET_QR_LOGIN_RESULT).text, envelope(-2, "取消登录"));
    // The key that failed is not tried again.
    openQrLogin();
    player.await("page_indicator_layout > .QLabel");
    player.click("CQRLoginDlg > btn_close");
    EXPECT_EQ(launcher->next(WICKET_QR_LOGIN_RESULT).text, envelope(-2, "取消登录"));
    EXPECT_THAT(services.requests("/api/kst/auto\\.login"), SizeIs(2));
    expectNoneOfInTelemetry({accessKey});
  });
  EXPECT_THAT(leftPictures(), IsEmpty());
}

TEST_F(QrTest, QrWindowLogsInWhenAnotherUserHasTakenTheTemporaryName) {
  strandWithoutRuntimeFolder(stage);
  withLauncher([&] {
    openQrLogin();
    await("both icons",
          [&] { return player.findAll("page_indicator_layout > .QLabel").size() == 2; });
    expectCode(platformText(newestTicket()));
    services.post("/sandbox/login/qr/scan");
    player.await("scanned_text");
    services.post("/sandbox/login/qr/confirm?account=player");
    EXPECT_EQ(nextLogin(WICKET_QR_LOGIN_RESULT)["code"], 0);
  });
}

}  // namespace
}  // namespace gsk::test
