#include <csignal>

#include "platform/os/files.h"
#include "tests/bridge/bridge_fixture.h"
#include "tests/support/environment_churn.h"
#include "tests/support/environment_witness.h"
#include "tests/support/standard_streams.h"

namespace gsk::test {
namespace {

using ::testing::Each;
using ::testing::SizeIs;
using ::testing::UnorderedElementsAre;

TEST_F(BridgeTest, LostHostAnswersEachPendingCallOnce) {
  playGame([&] {
    std::signal(SIGCHLD, SIG_IGN);
    bridge->start();
    CALL(WebPortalSDK_Open)("answered", "", onText<'w'>, nullptr);
    EXPECT_EQ(results.next(), "w:WebPortalSDK_Open");
    CALL(BulletinSDK_OpenBulletin)("hold", onText<'b'>, onText<'-'>);
    CALL(MiniGlasswingLoad)("hold", "", onText<'m'>);
    CALL(PaySDK_OpenCashRegister)("hold", "", onCode<'p'>);
    CALL(PaySDK_ExternalCashRegister)("hold", "", onText<'x'>);
    CALL(N7CoreUISdkShowUserCenter)("hold", onCode<'v'>);
    CALL(N7CoreUISdkShowUserCenter)("hold", onCode<'u'>);
    CALL(N7CoreUISdkShowCaptca)("hold", onPair<'c'>);
    bridge->awaitHost();

    for (int loss = 0; loss < 2; ++loss) {
      bridge->killHost();
      bridge->awaitHost();
      game->pump();
      EXPECT_THAT(results.all(),
                  UnorderedElementsAre("w:WebPortalSDK_Open", R"(b:{"code":0})", R"(m:{"code":0})",
                                       "p:1", R"(x:{"code":1})", "v:0", "u:0",
                                       R"(c:web_captcha_result {"result":2})"));
    }
  });
}

TEST_F(BridgeTest, LostHostEndsACaptchaOnceAfterItsPageReportedAnError) {
  playGame([&] {
    bridge->start();
    CALL(N7CoreUISdkShowCaptca)("error", onPair<'c'>);
    EXPECT_EQ(results.next(), "c:web_captcha_error {}");
    bridge->killHost();
    EXPECT_EQ(results.next(), R"(c:web_captcha_result {"result":2})");
    bridge->awaitHost();
    game->pump();
    EXPECT_THAT(results.all(), SizeIs(2));
  });
}

TEST_F(BridgeTest, HostsStartAndComeBackWhileAGameThreadChangesTheEnvironment) {
  // The third restart of a run waits a minute, so each run has the first start and two more.
  constexpr int kRuns = 80;
  constexpr int kLossesPerRun = 2;
  for (int run = 0; run < kRuns; ++run) {
    playGame([&] {
      const EnvironmentChurn churn;
      bridge->start();
      for (int loss = 0; loss < kLossesPerRun; ++loss) {
        bridge->killHost();
        bridge->awaitHost();
      }
      CALL(WebPortalSDK_Open)("answered", "", onText<'w'>, nullptr);
      EXPECT_EQ(results.next(), "w:WebPortalSDK_Open");
      EXPECT_GT(churn.changes(), 0u);
    });
  }
}

TEST_F(BridgeTest, EveryStartOfTheHostHasTheVariablesThatAGameThreadLeavesAlone) {
  // A new game each time, whose churn starts while its environment still moves to larger blocks.
  // The third restart waits a minute, so each run has the first start and two more.
  constexpr int kRuns = 80;
  constexpr int kStartsPerRun = 3;
  const EnvironmentWitness witness(stage, "Tendril");
  for (int run = 0; run < kRuns; ++run) {
    playGame([&] {
      const std::set<std::string> untouched = environmentEntries();
      const EnvironmentChurn churn(kChurnedVariables);
      bridge->setUp();
      const auto environments = witness.await((run + 1) * kStartsPerRun);
      for (const auto& environment : std::span(environments).subspan(run * kStartsPerRun)) {
        EXPECT_EQ(lacking(untouched, environment), "");
      }
    });
  }
}

TEST_F(BridgeTest, GameWithoutStandardStreamsFindsNoFileOfTheKitThereNorDoesTheHost) {
  play([&] {
    std::optional<WithoutStandardStreams> closed(std::in_place);
    game.emplace(stage);
    bridge.emplace(stage, *game);
    bridge->start();
    const auto gameStreams = standardStreamsOf(os::currentProcessId());
    const auto hostStreams = standardStreamsOf(bridge->host());
    bridge->killHost();  // its heir is started by a thread of the kit
    bridge->awaitHost();
    const auto heirStreams = standardStreamsOf(bridge->host());
    closed.reset();

    EXPECT_THAT(gameStreams, Each(std::filesystem::path("/dev/null")));
    EXPECT_THAT(hostStreams, Each(std::filesystem::path("/dev/null")));
    EXPECT_THAT(heirStreams, Each(std::filesystem::path("/dev/null")));
  });
}

TEST_F(BridgeTest, NextHostGetsTheHeldCallsAndThenTheSettings) {
  playGame([&] {
    static auto* const preload = CALL(GlasswingPreload);
    CALL(GlasswingSetRegion)("cn");
    CALL(PaySDK_SetRegion)("sg");
    CALL(N7CoreUISdkSetLanguage)("en");
    CALL(GlasswingSetPlayerToken)("t");
    CALL(PaySDK_SetUserDataPath)(stage.userData().c_str());
    CALL(GlasswingSetupGlobalConfig)("e", "g", "b");
    CALL(GlasswingSetExtraConfig)("not replayed");
    CALL(N7CoreUISdkSetConfig)("c");
    CALL(N7CoreUISdkInitLibrary)(reinterpret_cast<void*>(42));
    bridge->start();
    // The answer to this call comes while no host is connected.
    CALL(N7CoreUISdkShowUserCenter)("hold", [](int) { preload("held"); });
    bridge->awaitHost();

    bridge->killHost();
    bridge->awaitHost();
    const std::string path = "(" + stage.userData().string() + ")";
    EXPECT_EQ(recorded("", bridge->host()),
              (Lines{"initProcess_Trellis(0)",
                     "GlasswingPreload(held)",
                     "GlasswingSetUserDataPath" + path,
                     "GlasswingSetRegion(sg)",
                     "GlasswingSetLanguage(en)",
                     "GlasswingSetPlayerToken(t)",
                     "GlasswingSetupGlobalConfig(e|g|)",
                     "GlasswingInitSync()",
                     "BulletinSDK_RegisterBulletinEventListener()",
                     "WebPortalSDK_RegisterSchemeJumpListener()",
                     "CustomServiceSDK_RegisterCustomerServiceCallback()",
                     "PaySDK_SetUserDataPath" + path,
                     "PaySDK_SetRegion(sg)",
                     "PaySDK_SetLanguage(en)",
                     "PaySDK_SetPlayerToken(t)",
                     "PaySDK_SetupGlobalConfig(||)",
                     "PaySDK_InitSync()",
                     "N7CoreUISdkSetUserDataPath" + path,
                     "N7CoreUISdkSetConfig(c)",
                     "N7CoreUISdkSetLanguage(en)",
                     "N7CoreUISdkInitLibrary(42)"}));
  });
}

TEST_F(BridgeTest, SecondLossWhilePayingSwitchesToTheExternalRegister) {
  playGame([&] {
    bridge->start();
    for (int loss = 0; loss < 2; ++loss) {
      CALL(PaySDK_OpenCashRegister)("hold", "", onCode<'p'>);
      bridge->awaitHost();
      bridge->killHost();
      EXPECT_EQ(results.next(), "p:1");
      bridge->awaitHost();
    }
    CALL(PaySDK_OpenCashRegister)("0", "param", onCode<'q'>);
    EXPECT_EQ(results.next(), "q:1");
    EXPECT_EQ(recorded("PaySDK_OpenCashRegister").size(), 2u);
    EXPECT_THAT(recorded("PaySDK_External"), ElementsAre("PaySDK_ExternalCashRegister(0|param)"));

    // The third restart waits for a minute.
    bridge->killHost();
    CALL(PaySDK_OpenCashRegister)("0", "", onCode<'r'>);
    EXPECT_EQ(results.next(), "r:2");
    EXPECT_FALSE(waitUntil([&] { return bridge->logged(" start client process") > 3; },
                           std::chrono::milliseconds(500)));
  });
}

TEST_F(BridgeTest, CashRegisterGoneExternalAndTheExternalRegisterEachGetTheirAnswer) {
  playGame([&] {
    bridge->start();
    for (int loss = 0; loss < 2; ++loss) {
      CALL(PaySDK_OpenCashRegister)("hold", "", onCode<'p'>);
      bridge->awaitHost();
      bridge->killHost();
      bridge->awaitHost();
    }
    // Both go to the external register, which answers each in turn.
    CALL(PaySDK_OpenCashRegister)("0", "", onCode<'q'>);
    CALL(PaySDK_ExternalCashRegister)("0", "", onText<'x'>);
    bridge->awaitHost();
    CALL(PaySDK_OpenCashRegister)("hold", "", onCode<'r'>);
    CALL(PaySDK_ExternalCashRegister)("hold", "", onText<'y'>);
    bridge->awaitHost();
    bridge->killHost();
    EXPECT_THAT(results.await(6),
                UnorderedElementsAre("p:1", "p:1", "q:1", "x:PaySDK_ExternalCashRegister", "r:1",
                                     R"(y:{"code":1})"));
    game->pump();
    EXPECT_THAT(results.all(), SizeIs(6));
  });
}

TEST_F(BridgeTest, HostEndsWithTheGameHoweverThatEnds) {
  const auto awaitNoHost = [&] {
    await("the host to end", [&] { return stage.processes("Tendril").empty(); });
  };
  playGame([&] { bridge->start(); });
  awaitNoHost();

  GameRun run([&] {
    game.emplace(stage);
    bridge.emplace(stage, *game).start();
    CALL(GlasswingClose)();
    await("its end", [] { return false; });
  });
  awaitRecorded("GlasswingClose", 1);
  ASSERT_EQ(stage.processes("Tendril").size(), 1u);
  run.process().kill();
  awaitNoHost();
}

TEST_F(BridgeTest, CrashOfTheHostIsReportedByTheGamesCrashLibrary) {
  playGame([&] {
    stage.load("CrashSight64");
    bridge->setUp(R"({"crashAppId":"id","uploadUrl":"https://c/ x","appCode":"app","channel":7})");
    bridge->awaitHost();
    ::kill(bridge->host(), SIGABRT);
    const std::string subject = " app=id version=app_0_0 server=https://c/ x\n";
    await("the crash report and the next host", [&] {
      return os::readFile(stage.temp() / "crash_reports.log") ==
             "started" + subject + "crashed" + subject + "started" + subject;
    });
  });
}

}  // namespace
}  // namespace gsk::test
