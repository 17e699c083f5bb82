// The captcha, the user center and agreement pages, shown by the real library in the bridge's host.

#include <nlohmann/json.hpp>

#include "common/base/text.h"
#include "gsk/tendril.h"
#include "platform/os/files.h"
#include "sandbox/stage/bridge.h"
#include "tests/coreui/answers.h"
#include "tests/coreui/captcha_way_out.h"
#include "tests/support/page_dialogs.h"
#include "tests/support/shown_page.h"
#include "tests/support/staged_test.h"

namespace gsk::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kCaptcha[] = "coreui-captcha";
constexpr char kUserCenter[] = "user-center";
constexpr char kAgreementPath[] = "/pages/coreui/agreement.html";

/** The message that a captcha callback got, as its type and its JSON body. */
std::pair<std::string, Json> captchaMessage(const std::string& answer) {
  const size_t space = answer.find(' ');
  return {answer.substr(2, space - 2), Json::parse(answer.substr(space + 1))};
}

class PagesOverBridgeTest : public StagedTest {
 protected:
  /** Runs `body` in a game whose host has started the core UI with this configuration. */
  void playOverBridge(const std::string& config,
                      const std::function<void(Bridge&, PlainGame&)>& body) {
    play([&] {
      PlainGame game(stage);
      Bridge bridge(stage, game);
      bridge.start();
      TENDRIL(bridge, N7CoreUISdkSetUserDataPath)(stage.userData().c_str());
      TENDRIL(bridge, N7CoreUISdkSetConfig)(config.c_str());
      TENDRIL(bridge, N7CoreUISdkInitLibrary)(game.handle());
      body(bridge, game);
    });
  }

  std::string page(const std::string& path) const { return services.http() + path; }

  std::string log() const {
    return os::readFile(stage.userData() / "sdklogs/n7core_ui_pc.log").value_or("");
  }

  CaptchaScene scene(const Bridge& bridge) {
    return {services, player, TENDRIL(bridge, N7CoreUISdkShowCaptca), [this] { return log(); }};
  }
};

TEST_F(PagesOverBridgeTest, CaptchaIsSolvedAndClosedInBothRegions) {
  playOverBridge(R"({"region":"cn"})", [&](Bridge& bridge, PlainGame&) {
    const auto show = [&](const Json& parameters) {
      const int loads = services.pageLoads(kCaptcha);
      TENDRIL(bridge, N7CoreUISdkShowCaptca)(parameters.dump().c_str(), onMessage<'c'>);
      services.awaitPage(kCaptcha, loads + 1);
      return services.evaluate(kCaptcha, "sandboxCaptcha.options");
    };

    const Json cn = show({{"gt", "g1"},
                          {"challenge", "c1"},
                          {"success", "1"},
                          {"new_captcha", "true"},
                          {"skin", ""}});
    EXPECT_EQ(cn["offline"], false);
    EXPECT_EQ(cn["new_captcha"], true);
    EXPECT_EQ(cn["product"], "bind");
    services.clickInPage(kCaptcha, "#solve");
    auto [type, body] = captchaMessage(answers.next());
    EXPECT_EQ(type, "web_captcha_result");
    EXPECT_EQ(body["result"], 0);
    EXPECT_EQ(body["data"]["geetest_validate"], "solved-c1");
    player.awaitGone("CaptchaWebWidget");

    // A success that is no text is no "1": the page runs offline.
    EXPECT_EQ(show({{"gt", "g2"}, {"challenge", "c2"}, {"success", 1}})["offline"], true);
    services.clickInPage(kCaptcha, "#close");
    std::tie(type, body) = captchaMessage(answers.next());
    EXPECT_EQ(type, "web_captcha_result");
    EXPECT_EQ(body["result"], 2);
    player.awaitGone("CaptchaWebWidget");

    TENDRIL(bridge, N7CoreUISdkSetConfig)(R"({"region":"sg"})");
    const Json sg =
        show({{"geetestId", "id4"}, {"challenge", "c3"}, {"riskType", "slide"}, {"lang", "ja-jp"}});
    EXPECT_EQ(sg["language"], "jpn");
    EXPECT_EQ(sg["captchaId"], "id4");
    EXPECT_EQ(services.evaluate(kCaptcha, "document.getElementById('title').textContent"),
              "セキュリティ認証");
    services.clickInPage(kCaptcha, "#solve");
    std::tie(type, body) = captchaMessage(answers.next());
    EXPECT_EQ(body["result"], 0);
    EXPECT_EQ(body["data"]["challenge"], "c3");
    EXPECT_EQ(body["data"]["captcha_output"], "solved-id4");

    show({{"geetestId", "id5"}, {"challenge", "c4"}, {"riskType", "slide"}});
    services.clickInPage(kCaptcha, "#close");
    EXPECT_EQ(captchaMessage(answers.next()).second["result"], 2);
    player.awaitGone("CaptchaWebWidget");
  });
}

// The same ways out as in the game, with the library in the host.
TEST_F(PagesOverBridgeTest, ACaptchaEndsAsClosedWhenItsPageLeavesForAnotherDocument) {
  playOverBridge(R"({"region":"cn"})", [&](Bridge& bridge, PlainGame&) {
    expectLeavingThePageEndsTheCaptcha(scene(bridge));
  });
}

TEST_F(PagesOverBridgeTest, ACaptchaEndsAsClosedOnEscape) {
  playOverBridge(R"({"region":"cn"})",
                 [&](Bridge& bridge, PlainGame&) { expectEscapeEndsTheCaptcha(scene(bridge)); });
}

TEST_F(PagesOverBridgeTest, CaptchasShowOneAtATime) {
  playOverBridge(R"({"region":"cn"})",
                 [&](Bridge& bridge, PlainGame&) { expectOneCaptchaAtATime(scene(bridge)); });
}

TEST_F(PagesOverBridgeTest, ACaptchaWithoutParametersOrClientReportsItsError) {
  stage.set("captcha", "client_cn", "");
  playOverBridge(R"({"region":"cn"})", [&](Bridge& bridge, PlainGame&) {
    for (const char* parameters : {R"({"gt":"g1"})", R"({"gt":"g1","challenge":"c1"})"}) {
      TENDRIL(bridge, N7CoreUISdkShowCaptca)(parameters, onMessage<'c'>);
      const auto [type, body] = captchaMessage(answers.next());
      EXPECT_EQ(type, "web_captcha_error");
      EXPECT_EQ(body["msg"], "人机校验错误");
      EXPECT_THAT(body["ua"].get<std::string>(), HasSubstr("PC/WIN/ZKSDK"));
    }
    const auto [first, body1] = captchaMessage(answers.all().at(0));
    const auto [second, body2] = captchaMessage(answers.all().at(1));
    EXPECT_EQ(body1["data"], "人机校验参数缺失");
    EXPECT_EQ(body2["data"], "geetest初始化失败");
  });
}

TEST_F(PagesOverBridgeTest, TheGameProtocolPageOpensWithItsAddressFilledAndAnswersOnClose) {
  const std::string config = R"({"region":"sg","channel":84,"gameProtocol":{"gameUrl":")" +
                             page(kAgreementPath) +
                             R"(?name={protocol_type}&lang={language}&channel={channel}"}})";
  playOverBridge(R"({"region":"sg"})", [&](Bridge& bridge, PlainGame&) {
    TENDRIL(bridge, N7CoreUISdkShowGameProtocol)("privacy", onCode<'g'>);
    EXPECT_EQ(answers.next(), "g:-2");

    TENDRIL(bridge, N7CoreUISdkSetConfig)(config.c_str());
    TENDRIL(bridge, N7CoreUISdkSetLanguage)("ko-kr");
    TENDRIL(bridge, N7CoreUISdkShowGameProtocol)("privacy", onCode<'g'>);
    services.awaitPage("agreement");
    EXPECT_EQ(services.requests(kAgreementPath).back().target,
              std::string(kAgreementPath) + "?name=privacy&lang=ko-kr&channel=84");
    EXPECT_EQ(player.await("QtWebViewInternalWidget > labelTitle").text, "TERMS AND POLICIES");
    player.click("QtWebViewInternalWidget > pushButtonBack");
    EXPECT_EQ(answers.next(), "g:0") << "back without history closes the window";
  });
}

TEST_F(PagesOverBridgeTest, UserCenterMessagesComeOnlyFromItsOwnOrigin) {
  // Without an SDK data path, as always in the host, the login cache is the account library's.
  const auto loginCache = [&] { return openStore(stage.kit() / "mmkv", kLoginCache); };
  const std::string helpPage = page("/pages/coreui/agreement.html");

  playOverBridge(R"({"region":"cn"})", [&](Bridge& bridge, PlainGame& game) {
    const auto open = [&] {
      const int loads = services.pageLoads(kUserCenter);
      TENDRIL(bridge, N7CoreUISdkShowUserCenter)
      (page("/pages/coreui/user_center.html").c_str(), onCode<'u'>);
      services.awaitPage(kUserCenter, loads + 1);
    };
    const auto send = [&](const std::string& type, const std::string& body) {
      services.evaluate(kUserCenter, "send('" + type + "', '" + body + "')");
    };

    open();
    EXPECT_EQ(player.await("QtWebViewInternalWidget > labelTitle").text, "用户中心");
    // A game window wider than 1920 lays the window out again at full scale; the light title bar
    // keeps its dark title.
    const auto titleStyle = [&] {
      return player.property("QtWebViewInternalWidget > labelTitle", "styleSheet");
    };
    EXPECT_THAT(titleStyle(), HasSubstr("font-size: 21px"));
    game.resize(2000, 900);
    await("the full-scale layout",
          [&] { return titleStyle().find("font-size: 28px") != std::string::npos; });
    EXPECT_THAT(titleStyle(), HasSubstr("color: #000000"));
    game.resize(1280, 800);  // back within the screen
    await("the small layout",
          [&] { return titleStyle().find("font-size: 21px") != std::string::npos; });
    // Before anyone has signed in there is no account to keep a token for.
    send("device_token_updated", "device-token-early");
    ASSERT_TRUE(loginCache()->setString(kAccountIdName, "account-9"));
    send("device_token_updated", "device-token-renewed");
    EXPECT_EQ(answers.next(), "u:3");
    EXPECT_EQ(loginCache()->getString("account-9"), "device-token-renewed");

    send("webpage_open_external_link", "file:///etc/passwd");
    send("webpage_open_external_link", helpPage);
    await("the help page in the browser", [&] { return !stage.openedLinks().empty(); });
    EXPECT_THAT(stage.openedLinks(), ::testing::ElementsAre(helpPage));

    // The same page at another origin is refused every message.
    services.clickInPage(kUserCenter, "#stranger");
    services.awaitPage(kUserCenter, 2);
    send("device_token_updated", "stolen");
    send("webpage_logout", "");
    player.click("QtWebViewInternalWidget > pushButtonClose");
    EXPECT_EQ(answers.next(), "u:0");
    EXPECT_EQ(loginCache()->getString("account-9"), "device-token-renewed");

    open();
    services.runInPage(kUserCenter, "send('webpage_logout', '')");
    EXPECT_EQ(answers.next(), "u:0");
    EXPECT_EQ(answers.next(), "u:2");
    player.awaitGone("QtWebViewInternalWidget");
  });
  EXPECT_THAT(os::readFile(stage.userData() / "sdklogs/n7core_ui_pc.log").value_or(""),
              Not(HasSubstr("device-token-renewed")));
}

TEST_F(PagesOverBridgeTest, AHangingPageShowsTheErrorLayerAndRefreshRecovers) {
  playOverBridge(R"({"region":"sg"})", [&](Bridge& bridge, PlainGame&) {
    services.script(kAgreementPath, {.action = Scripted::Action::Hold});
    TENDRIL(bridge, N7CoreUISdkShowUserProtocol)(page(kAgreementPath).c_str(), onCode<'r'>);
    player.await("widgetLoadingContainer");
    EXPECT_EQ(player.await("widgetErrorPage > .QLabel").text,
              "Unstable Internet connection. Please refresh.");
    EXPECT_FALSE(player.find("widgetLoadingContainer"));
    services.release(kAgreementPath);

    player.click("pushButtonPageErrorRefresh");
    awaitShownPage(services, player, "agreement");
    player.awaitGone("widgetErrorPage");
    EXPECT_EQ(player.await("QtWebViewInternalWidget > labelTitle").text, "TERMS AND POLICIES");

    // The user center takes over the open window; closing it answers both callers once.
    TENDRIL(bridge, N7CoreUISdkShowUserCenter)
    (page("/pages/coreui/user_center.html").c_str(), onCode<'u'>);
    awaitShownPage(services, player, "user-center");
    EXPECT_EQ(player.await("QtWebViewInternalWidget > labelTitle").text, "ACCOUNT CENTER");
    player.click("QtWebViewInternalWidget > pushButtonClose");
    EXPECT_THAT(answers.await(2), ::testing::UnorderedElementsAre("r:0", "u:0"));
  });
}

TEST_F(PagesOverBridgeTest, TheUserCenterOutlivesAPagesDialogsClosedAlsoByTheLossOfTheHost) {
  playOverBridge(R"({"region":"cn"})", [&](Bridge& bridge, PlainGame&) {
    const std::string address = page("/pages/coreui/user_center.html");
    const WebWindow userCenter{
        .page = kUserCenter,
        .view = "QtWebViewInternalWidget > webEngineView",
        .open =
            [&] {
              bridge.awaitHost();
              const int loads = services.pageLoads(kUserCenter);
              TENDRIL(bridge, N7CoreUISdkShowUserCenter)(address.c_str(), onCode<'u'>);
              awaitShownPage(services, player, kUserCenter, loads + 1);
            },
        .closed = "u:0",
        .closings = {[&] { player.click("QtWebViewInternalWidget > pushButtonClose"); },
                     [&] { player.click("QtWebViewInternalWidget > pushButtonBack"); },
                     [&] { bridge.killHost(); }},
    };
    closeAfterEachDialog(
        userCenter,
        {services, player, userCenter.page, userCenter.view,
         [&] { return os::readFile(stage.userData() / "sdklogs/n7core_ui_pc.log").value_or(""); }},
        answers);
  });
}

}  // namespace
}  // namespace gsk::test
