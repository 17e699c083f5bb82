#include "common/base/text.h"
#include "tests/windows/requests/request_test.h"

namespace gsk::test {
namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::SizeIs;
using ::testing::StartsWith;

constexpr char kCheck[] = "/cg/api/client/can.pay";

class PayTest : public RequestTest {
 protected:
  void openPayPage(const std::string& tradeNumber, const Json& changes = Json::object()) {
    loading("pay", [&] { order(tradeNumber, changes); });
    player.await("CPayDlgmycef");
  }

  std::string result() { return launcher->next(WICKET_PAY_RESULT).text; }
};

TEST_F(PayTest, PaymentSurvivesAForgingBankASecondOrderAndTheCloseButton) {
  withLauncher(
      [&] {
        openPayPage(
            "T1", {{"productName", "宝石 a/b~"}, {"game_open_id", "o&1"}, {"one_sdk_init", true}});
        EXPECT_EQ(
            services.requests("/pc_pay/").at(0).target,
            "/pc_pay/?cef=true&accessKey=the%26players%23access%2Bkey&gameId=1001"
            "&appKey=sandbox-app-key&uid=7&orderSign=&zoneId=&tradeNum=T1&game_money="
            "&productName=%E5%AE%9D%E7%9F%B3%20a%2Fb~&money=600&product_desc=&username=&role_name="
            "&extension_info=&notify_url=&product_id=&cpServerId=&cpServerName=&paytype=&roleId="
            "&orderNum=&game_open_id=o%261&sdk_ver=5.0.5&one_sdk_ver=1.7%261");

        auto check = services.requests(kCheck).at(0).parameters;
        const std::string signedText =
            "access_key=the%26players%23access%2Bkey&game_id=1001&game_open_id=o%261&money=600"
            "&one_sdk_ver=1.7&1&timestamp=" +
            check["timestamp"] + "&uid=7sandbox-app-key";
        EXPECT_THAT(runProgram({"openssl", "md5", "-r"}, signedText).output,
                    StartsWith(check.at("sign") + " "));

        services.evaluate("pay", R"(SetOrderNum('{"OrderNum":"X1"}'), SetOrderNum('not JSON'))");
        services.clickInPage("pay", "#bank");
        player.await("btn_goback");
        EXPECT_EQ(player.await("CPayDlg").bounds.width, 1060);
        services.evaluate("bank", R"(element('forge').click(); reorder(); SetPayErrorMsg('{}');
                                 SetOrderNum('{"OrderNum":"forged"}'))");
        loading("pay", [&] { player.click("btn_goback"); });
        EXPECT_EQ(services.requests("/pc_pay/").back().parameters.at("orderNum"), "X1");
        player.awaitGone("toolbar");

        services.clickInPage("pay", "#pay");
        awaitLauncherEvents(services, "pay.status.api");
        order("T2");
        awaitLauncherEvents(services, "pay.reshow.show");
        player.press("Escape");
        player.click("closebtn");
        EXPECT_EQ(result(), payResult(0, "T1", "T1", "支付成功"));

        launcher->quit();
        EXPECT_THAT(launcher->received(WICKET_PAY_RESULT), SizeIs(1));
        EXPECT_THAT(launcherEvents(services, "pay.pay_laod.show"), SizeIs(3));
        const auto lines = launcherLineLogs(services);
        EXPECT_THAT(lines,
                    IsSupersetOf({"PayEBankBtn: m_btnBack", "CanclePay: WM_CLOSE_PARENT_WND"}));
        EXPECT_THAT(lines, Contains(StartsWith("LoadPayCount:")).Times(1));
        expectNoSecretsInTelemetry();
      },
      {{"oneSDKVersion", "1.7&1"}});
}

TEST_F(PayTest, PageDecidesTheResultUntilTheWindowCloses) {
  const std::pair<const char*, std::string> cases[] = {
      {"act({code: 1, message: 'm', closeWindow: true})", payResult(4, "T", "T", "m")},
      {"act({code: 4, closeWindow: true}); act({code: 2})", payResult(5, "T", "T")},
      {"act({code: [2], message: {}, closeWindow: true})", payResult(-1, "T", "T")},
      {"act({code: 2}); payAction('['); closeWindow()", payResult(0, "T", "T")},
      {"act({code: 1}); closeWindow()", payResult(-2, "T", "取消支付")},
      {R"(SetPayErrorMsg('{"msg":"no"}'))", payResult(-1, "T", "no", R"({"msg":"no"})")},
      {"SetPayErrorMsg('no')", payResult(-2, "T", "取消支付")},
      {"reorder()", payResult(1, "T", "重新下单")},
  };
  withLauncher([&] {
    for (const auto& [script, expected] : cases) {
      openPayPage("T");
      services.runInPage("pay", std::string("act = (a) => payAction(JSON.stringify(a));") + script);
      EXPECT_EQ(result(), expected) << script;
    }
  });
}

TEST_F(PayTest, ListedOriginMayReportAndTheToolbarKeepsItsSuccess) {
  stage.set("pages", "trusted_origins", services.stranger());
  withLauncher([&] {
    openPayPage("T");
    services.clickInPage("pay", "#bank");
    services.evaluate("bank", R"(payAction('{"code":2}'))");
    awaitLauncherEvents(services, "pay.status.api");
    player.click("btn_close");
    EXPECT_EQ(result(), payResult(0, "T", "T"));
  });
}

TEST_F(PayTest, EveryOutcomeOfTheCheckGivesOneFinalResult) {
  withLauncher([&] {
    const std::string refusal = R"({"code":0,"data":{"can_pay":false,"message":"限额 & #1"}})";
    services.script(kCheck, {.body = refusal, .times = 1});
    order("refused");
    EXPECT_EQ(services.evaluate("health", "query.get('txt')"), "限额 & #1");
    order("duplicate");
    awaitLauncherEvents(services, "pay.rehealth.api");
    EXPECT_THAT(launcher->received(WICKET_PAY_RESULT), SizeIs(0));
    services.clickInPage("health", "#ok");
    EXPECT_EQ(result(), payResult(2, "refused", "限额 & #1", refusal));

    order("unsigned", {{"appKey", "another-key"}});
    EXPECT_EQ(result(), payResult(3, "unsigned", "支付防沉迷接口返回失败",
                                  R"({"code":-3,"message":"wrong signature"})"));
    EXPECT_THAT(services.requests(kCheck), SizeIs(1 + 3));

    std::string errorPage;
    while (errorPage.size() < 10'000) errorPage += "<p class=\"e\">网关错误</p>\n";
    services.script(kCheck, {.status = 502, .body = errorPage, .contentType = "text/html"});
    order("long");
    const Json shortened = Json::parse(result());
    EXPECT_EQ(shortened["code"], 3);
    EXPECT_THAT(errorPage, StartsWith(shortened["data"]["msgdetails"].get<std::string>()));

    launcher->quit();
    EXPECT_THAT(launcher->received(WICKET_PAY_RESULT), SizeIs(3));
    EXPECT_THAT(services.requests("/pc_pay/"), SizeIs(0));
    expectNoSecretsInTelemetry();
  });

  stage.set("hosts", "pay_api", Services::unreachable());
  withLauncher([&] {
    order("offline");
    EXPECT_THAT(result(), StartsWith(R"({"code":3,"data":{"message":"支付防沉迷接口请求失败",)"
                                     R"("msgdetails":")" +
                                     Services::unreachable() + kCheck));
    launcher->quit();
    EXPECT_THAT(launcher->received(WICKET_PAY_RESULT), SizeIs(1));
  });
}

TEST_F(PayTest, LauncherKilledAfterThePaymentStillReportsIt) {
  withLauncher([&] {
    openPayPage("T");
    services.clickInPage("pay", "#pay");
    awaitLauncherEvents(services, "pay.status.api");
    launcher->kill();
    EXPECT_EQ(result(), payResult(0, "T", "T", "支付成功"));

    // The engine's files, which the dead launcher never closed, serve the next one.
    openPayPage("U");
    player.closeWindow("CPayDlg");
    EXPECT_EQ(result(), payResult(-2, "U", "取消支付"));
  });
}

TEST_F(PayTest, StoredResultSentAgainByTheHeirOfALauncherKilledBeforeDeletingItIsDroppedOnce) {
  const std::string notice = payResult(100, "T", "显示SDK弹框,需要显示出鼠标", "支付弹框");
  const std::string cancelled = payResult(-2, "T", "取消支付");
  // Each launcher that sends a stored result then waits, until it is killed, before deleting it.
  stage.set("tests", "pause_after_stored_result_ms", "60000");
  withLauncher(
      [&] {
        openPayPage("T");
        EXPECT_EQ(result(), notice);
        launcher->kill();
        EXPECT_EQ(result(), cancelled);
        stage.set("tests", "pause_after_stored_result_ms", "0");
        // Its heir finds the result still stored and sends it again, before the quit.
        launcher->kill();
        launcher->quit();
        EXPECT_THAT(launcher->received(WICKET_PAY_RESULT), SizeIs(2));

        // A new request for the same order has its own notice and result.
        openPayPage("T");
        EXPECT_EQ(result(), notice);
        player.closeWindow("CPayDlg");
        EXPECT_EQ(result(), cancelled);
        launcher->quit();
        EXPECT_THAT(launcher->received(WICKET_PAY_RESULT), SizeIs(4));
      },
      {{"show_mouse_callback", true}});
}

TEST_F(PayTest, ResultReplayedForAnEarlierRequestLeavesANewRequestForTheSameOrderItsOwn) {
  const std::string cancelled = payResult(-2, "T", "取消支付");
  stage.set("tests", "pause_after_stored_result_ms", "60000");
  withLauncher([&] {
    openPayPage("T");
    launcher->kill();
    EXPECT_EQ(result(), cancelled);
    stage.set("tests", "pause_after_stored_result_ms", "0");
    // Killed before deleting the cancel, which its heir replays ahead of the new request.
    launcher->kill();
    openPayPage("T");
    services.clickInPage("pay", "#pay");
    awaitLauncherEvents(services, "pay.status.api");
    player.closeWindow("CPayDlg");
    EXPECT_EQ(result(), payResult(0, "T", "T", "支付成功"));
    launcher->quit();
    EXPECT_THAT(launcher->received(WICKET_PAY_RESULT), SizeIs(2));
  });
}

/** Whether every result of the order in this request can carry its number, and that number in
 *  hexadecimal. Counted here as a JSON writer that escapes only what it must does it: a control
 *  character takes six bytes, or two for the five with a short escape, and an invalid byte becomes
 *  a replacement character. The result, cut to its code, written widest as the show-mouse notice's
 *  100, and its order number, must fit in a message. */
std::pair<bool, std::string> orderNumberFits(const std::string& request) {
  static constexpr char kMeasure[] = R"(
import json, sys
number = json.loads(sys.stdin.buffer.read().decode('utf-8', 'replace'), strict=False)['outTradeNo']
write = lambda value: json.dumps(value, ensure_ascii=False, separators=(',', ':')).encode()
leanest = write({'code': 100, 'data': {'message': '', 'msgdetails': ''}, 'outTradeNo': number})
print(int(len(leanest) <= int(sys.argv[1])), number.encode().hex())
)";
  const std::string answer =
      runProgram({"python3", "-c", kMeasure, std::to_string(WICKET_LONGEST_TEXT)}, request).output;
  return {answer.starts_with("1"), answer.substr(2, answer.find('\n') - 2)};
}

TEST_F(PayTest, AnOrderNumberThatNoResultCouldCarryIsRefusedAndAnyOtherComesBackWithTheResult) {
  const std::string control(1, '\x01');
  const auto times = [](const std::string& part, size_t count) {
    std::string whole;
    for (size_t each = 0; each < count; ++each) whole += part;
    return whole;
  };
  // Each as it stands in the request. Six bytes of control characters make room for 2400 more.
  const struct {
    const char* what;
    std::string number;
  } cases[] = {
      {"a short number", "T1"},
      {"2519 letters, in a request that holds little else", std::string(2519, 'n')},
      {"1200 raw control characters", times(control, 1200)},
      {"control characters and letters to the last byte",
       times(control, 400) + std::string(116, 'x')},
      {"a byte more", times(control, 400) + std::string(117, 'x')},
      {"tabs to the last byte", std::string(1258, '\t')},
      {"a tab more", std::string(1259, '\t')},
      {"invalid bytes to the last byte", std::string(838, '\xFF') + "xx"},
      {"an invalid byte more", std::string(839, '\xFF')},
      {"escapes that are written back shorter", times("\\u4e2d", 400)},
  };
  withLauncher([&] {
    size_t paid = 0;
    for (const auto& [what, number] : cases) {
      SCOPED_TRACE(what);
      const std::string request = R"({"appKey":")" + std::string(kAppKey) + R"(","hwnd":)" +
                                  std::to_string(game->window()) + R"(,"outTradeNo":")" + number +
                                  R"("})";
      ASSERT_LE(request.size(), size_t{WICKET_LONGEST_TEXT});
      const auto [fits, hexNumber] = orderNumberFits(request);
      const int loads = services.pageLoads("pay");
      const int sent = launcher->offer(WICKET_OPEN_PAY, request);
      if (!fits) {
        EXPECT_EQ(sent, WICKET_BAD_ARGUMENT);
      }
      if (sent != WICKET_OK) continue;
      services.awaitPage("pay", loads + 1);
      services.clickInPage("pay", "#pay");
      services.clickInPage("pay", "#done");
      const Json result = Json::parse(launcher->next(WICKET_PAY_RESULT).text);
      EXPECT_EQ(result["code"], 0);
      EXPECT_TRUE(toHex(result.value("outTradeNo", "")) == hexNumber)
          << "the order number comes back whole: " << result.dump().substr(0, 120);
      ++paid;
    }
    EXPECT_EQ(paid, 5u) << "the table reaches the limit from both sides";
    launcher->quit();
    EXPECT_THAT(launcher->received(WICKET_PAY_RESULT), SizeIs(paid));
  });
}

}  // namespace
}  // namespace gsk::test
