// A game, the real host, and the recorder behind it.

#include <fmt/core.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <future>
#include <regex>
#include <set>

#include "common/base/clock.h"
#include "gsk/game_window.h"
#include "platform/os/files.h"
#include "tests/bridge/every_call.h"

namespace gsk::test {
namespace {

std::string redDot(const Bridge* bridge, const std::string& type) {
  const char* state = CALL(BulletinSDK_GetRedDotState)(type.c_str());
  const std::string text = state ? state : "(null)";
  CALL(GlasswingNativeStringFree)(state);
  return text;
}

TEST_F(BridgeTest, ExportsExactlyWhatItsHeaderDeclaresAndLinksNoQt) {
  const std::string header = os::readFile(sourceFolder() / "include/gsk/tendril.h").value();
  const std::regex declaration(R"(\nGSK_API [a-z *]+ (\w+)\()");
  const std::set<std::string> declared(
      std::sregex_token_iterator(header.begin(), header.end(), declaration, 1), {});
  const std::string library = buildFolder() / "kit/libTendril.so";
  const Lines exported = split(runProgram({"nm", "-Dj", "--defined-only", library}).output, '\n');
  EXPECT_EQ(exported.size(), 103u);
  EXPECT_THAT(exported, ::testing::UnorderedElementsAreArray(declared));

  for (const std::string& binary : {library, (buildFolder() / "kit/Tendril").string()}) {
    EXPECT_THAT(runProgram({"ldd", binary}).output,
                Not(::testing::ContainsRegex("Qt5|Trellis|Glasswing|N7CoreUI|libTendril")));
  }
}

TEST_F(BridgeTest, EveryCallReachesItsLibraryAndEveryAnswerItsCallback) {
  playGame([&] {
    bridge->start();
    Lines served{"initProcess_Trellis(0)"};
    for (const CallCase& each : kEveryCall) {
      each.call(&*bridge);
      for (const std::string& line : split(each.served, ';')) served.push_back(line);
      if (!each.result.empty()) {
        EXPECT_EQ(results.next(), each.result);
      }
    }
    EXPECT_EQ(redDot(&*bridge, "news"), "news");
    served.insert(served.end(),
                  {"BulletinSDK_GetRedDotState(news)", "GlasswingNativeStringFree(news)"});
    bridge->awaitHost();
    EXPECT_THAT(recorded("", bridge->host()), ElementsAreArray(served));
  });
}

TEST_F(BridgeTest, CallsMadeBeforeAndDuringTheHandshakeKeepTheirOrder) {
  playGame([&] {
    Lines expected;
    const auto call = [&] {
      const std::string number = std::to_string(expected.size());
      CALL(GlasswingPreload)(number.c_str());
      expected.push_back("GlasswingPreload(" + number + ")");
    };
    while (expected.size() < 200) call();
    bridge->setUp();
    await("the first call", [&] { return call(), !recorded("GlasswingPreload").empty(); });
    call();
    EXPECT_EQ(awaitRecorded("GlasswingPreload", expected.size()), expected);
  });
}

TEST_F(BridgeTest, WithoutAHostPagesAndPaymentsFailAtOnceAndAreNotSentLater) {
  playGame([&] {
    CALL(MiniGlasswingLoad)("u", "s", onText<'m'>);
    CALL(BulletinSDK_OpenBulletin)("news", onText<'b'>, onText<'-'>);
    CALL(WebPortalSDK_Open)("t", "p", onText<'w'>, onText<'-'>);
    CALL(CustomServiceSDK_OpenCustomerService)("{}");
    CALL(N7CoreUISdkShowGameProtocol)("t", onCode<'g'>);
    CALL(N7CoreUISdkShowUserCenter)("p", nullptr);
    CALL(N7CoreUISdkShowCaptca)("p", onPair<'c'>);
    CALL(PaySDK_OpenCashRegister)("gems", "", onCode<'p'>);
    CALL(PaySDK_ExternalCashRegister)("gems", "", onText<'x'>);
    EXPECT_EQ(redDot(&*bridge, "news"), "(null)");
    Lines expected{"g:0", R"(c:web_captcha_result {"result":2})", "p:2", "x:send_msg_fail"};
    EXPECT_EQ(results.all(), expected);

    EXPECT_EQ(CALL(GlasswingTickEvent)(), 0);
    expected.insert(expected.end(),
                    {R"(m:{"code":1,"msg":"app not start"})", R"(b:{"code":1,"errorCode":1})",
                     R"(w:{"code":1,"errorCode":1})"});
    EXPECT_EQ(results.all(), expected);
    EXPECT_THAT(bridge->log(), HasSubstr("[N7ProcessCoreUi::N7CoreUISdkShowUserCenter]"
                                         "N7CoreUISdkShowUserCenter send msg fail\r\n"));

    bridge->start();
    EXPECT_THAT(recorded(), ElementsAre("initProcess_Trellis(0)"));
  });
}

TEST_F(BridgeTest, ServesAGameWhoseTemporaryNameAnotherUserHasTaken) {
  strandWithoutRuntimeFolder(stage);
  playGame([&] {
    bridge->start();
    CALL(WebPortalSDK_Open)("answered", "", onText<'w'>, nullptr);
    EXPECT_EQ(results.next(), "w:WebPortalSDK_Open");
  });
}

TEST_F(BridgeTest, EventsCrossBothWays) {
  playGame([&] {
    EXPECT_TRUE(CALL(EventLogEvent)("app", "from_game", R"({"level":3})"));
    CALL(GlasswingInitSync)();
    bridge->start();
    const Json fromGame{{"call", "EventLogEvent"},
                        {"process", bridge->host()},
                        {"app_id", "app"},
                        {"name", "from_game"},
                        {"properties", {{"level", 3}}}};
    const Json fromHost{{"call", "EventLogEventV2"},
                        {"process", os::currentProcessId()},
                        {"name", "sdk_init_success"},
                        {"properties", Json::object()}};
    EXPECT_THAT(stage.events(), Contains(fromGame));
    EXPECT_THAT(stage.events(), Contains(fromHost));
  });
}

TEST_F(BridgeTest, EachRedDotQueryGetsItsOwnAnswerOrNull) {
  playGame([&] {
    bridge->start();
    const os::ProcessId host = bridge->suspendHost();
    const Stopwatch waited;
    EXPECT_EQ(redDot(&*bridge, "late"), "(null)");
    EXPECT_GE(waited.milliseconds(), 1000);

    std::vector<std::future<int>> askers;
    for (const std::string name : {"a", "b", "c", "d"}) {
      askers.push_back(std::async(std::launch::async, [&, name] {
        int answered = 0;
        for (int round = 0; round < 50; ++round) {
          const std::string type = name + std::to_string(round);
          const std::string state = redDot(&*bridge, type);
          EXPECT_THAT(state, ::testing::AnyOf(type, "(null)"));
          answered += state == type;
        }
        return answered;
      }));
    }
    ::kill(host, SIGCONT);
    for (auto& asker : askers) EXPECT_GT(asker.get(), 0);
  });
}

TEST_F(BridgeTest, MessagesThatAStuckHostCannotTakeAreLoggedWithoutSecrets) {
  playGame([&] {
    CALL(EventLogInitInstance)("AppKey0123456789", "cn");
    bridge->start();
    bridge->suspendHost();
    const std::string bulk(20'000, 'x');
    for (int count = 0; count < 200; ++count) {
      CALL(EventLogEvent)("AppKey0123456789", bulk.c_str(), R"({"token":"SecretValue"})");
    }
    await("a failed send", [&] { return bridge->logged(R"("function":3,"module":2)") != 0; });
    EXPECT_EQ(bridge->logged("AppKey0123456789") + bridge->logged("SecretValue"), 0u);
    EXPECT_NE(bridge->logged(R"(sendMsg fail:{"data":{"app_id":"***")"), 0u);
  });
}

TEST_F(BridgeTest, PlayerTokensAreMaskedInTheLogOfEachHostThatGetsThem) {
  // As most users have it: without the kit's care, others could read the log.
  ::umask(022);
  playGame([&] {
    bridge->start();
    std::set<std::string> tokens;
    const auto setAndShow = [&](const std::string& webView, const std::string& pay) {
      tokens.insert({webView, pay});
      CALL(GlasswingSetPlayerToken)(webView.c_str());
      CALL(PaySDK_SetPlayerToken)(pay.c_str());
      // Both sides log these texts, whose members have no secret's name.
      CALL(GlasswingSetupGlobalConfig)("env", (R"({"session":")" + webView + R"("})").c_str(), "");
      CALL(PaySDK_SetServer)(("https://pay.test/?session=" + pay).c_str());
      bridge->awaitHost();
    };
    setAndShow("web-view-token-5b1f0c", "pay-token-77e1b2");
    // The two families share the token that a restarted host hears again.
    setAndShow("player-token-e03d4a", "player-token-e03d4a");
    bridge->killHost();
    bridge->awaitHost();

    EXPECT_THAT(bridge->log(), HasSubstr(R"([N7WebView::GlasswingSetupGlobalConfig])"
                                         R"(GlasswingSetupGlobalConfig env:env globalConfig:)"
                                         R"({"session":"***"})"));
    EXPECT_THAT(bridge->log(), HasSubstr("[N7PPaySdk::PaySDK_SetServer]PaySDK_SetServer : "
                                         "https://pay.test/?session=***"));
    for (const std::string& token : tokens) EXPECT_EQ(bridge->logged(token), 0u) << token;
    struct stat status {};
    ASSERT_EQ(::stat(bridge->logFile().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
  });
}

TEST_F(BridgeTest, ExitingGameIsNotCalledBack) {
  playGame([&] {
    bridge->start();
    static auto* const openCashRegister = CALL(PaySDK_OpenCashRegister);
    static auto* const query = CALL(BulletinSDK_GetRedDotState);
    std::atexit([] {
      openCashRegister("0", "", [](int) { std::_Exit(1); });
      query("");
    });
  });
  EXPECT_THAT(awaitRecorded("PaySDK", 1), ElementsAre("PaySDK_OpenCashRegister(0|)"));
}

class BridgeWindowTest : public BridgeTest {
 protected:
  BridgeWindowTest() : BridgeTest(StageOptions::Screen::Virtual) {}
};

TEST_F(BridgeWindowTest, WindowMessagesReachTheOverlayUntilTheWindowGoes) {
  playGame([&] {
    auto* const notify = GSK_ENTRY(stage.load("GameWindow"), GameWindow_Notify);
    const auto awaitPosted = [&](const std::string& message) {
      await(message, [&] {
        return std::ranges::count(recorded(), "postMessage_Trellis(" + message + ")") != 0;
      });
    };
    bridge->start();
    EXPECT_THAT(recorded("initProcess"),
                ElementsAre("initProcess_Trellis(" + std::to_string(game->window()) + ")"));

    game->resize(640, 480);
    awaitPosted("5|0|" + std::to_string(480 << 16 | 640));
    notify(/*left button down*/ 513, 0, 1);
    notify(/*focus lost*/ 8, 0, 1);
    notify(GAME_WINDOW_RIGHT_BUTTON_UP, -1, 1LL << 40);
    awaitPosted("517|-1|1099511627776");
    EXPECT_THAT(recorded(),
                Not(Contains(::testing::ContainsRegex(R"(Message_Trellis\((513|8)\|)"))));

    game->closeWindow();
    CALL(PaySDK_OpenCashRegister)("gems", "", onCode<'p'>);
    EXPECT_THAT(results.all(), ElementsAre("p:2"));
  });
}

}  // namespace
}  // namespace gsk::test
