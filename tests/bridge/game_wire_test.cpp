// The game's side alone, against a host that shows and says messages byte for byte.

#include <future>

#include "gsk/game_window.h"
#include "platform/os/channel.h"
#include "tests/bridge/every_call.h"

namespace gsk::test {
namespace {

class GameWireTest : public BridgeTest {
 protected:
  GameWireTest() { stage.install(buildFolder() / "doubles/wire_host", "Tendril"); }

  void connect(const std::string& config = "{}") {
    bridge->setUp(config);
    say("nothing");
  }

  /** Returns once the host has sent this. */
  void say(const std::string& message) {
    CALL(EventLogEventV2)("say", message.c_str());
    awaitRecorded("said", ++said_);
  }

  void reply(int module, int function, const std::string& members) {
    say(R"({"type":3,"module":)" + std::to_string(module) + R"(,"function":)" +
        std::to_string(function) + members + "}");
  }

 private:
  size_t said_ = 0;
};

std::string wireText(const std::string& brief) {
  const size_t blank = std::min(brief.find(' '), brief.size());
  const std::string data = blank < brief.size() ? R"("data":)" + brief.substr(blank + 1) + "," : "";
  return "{" + data + R"("function":)" + brief.substr(2, blank - 2) + R"(,"module":)" + brief[0] +
         R"(,"type":1})";
}

TEST_F(GameWireTest, CallsAreCompactSortedJson) {
  playGame([&] {
    auto* const notify = GSK_ENTRY(stage.load("GameWindow"), GameWindow_Notify);
    connect();
    notify(GAME_WINDOW_LEFT_BUTTON_UP, 1, -2);
    Lines expected{R"({"lParam":-2,"msg":514,"type":0,"wParam":1})"};
    CALL(MiniGlasswing_BLockUrl)("stays in the game");
    CALL(EventLogUninitialize)();
    for (const CallCase& each : kEveryCall) {
      each.call(&*bridge);
      expected.push_back(wireText(each.wire));
    }
    EXPECT_THAT(awaitRecorded("message", expected.size()), ElementsAreArray(expected));
  });
}

TEST_F(GameWireTest, EachValueIsOneArgumentOfOneHost) {
  playGame([&] {
    CALL(PlatformSDK_SetupGlobalConfig)(nullptr, "{not JSON", nullptr);
    connect(R"({"gameHandle":-5.9,"crashAppId":"a -pathflie=/evil.so","uploadUrl":"u\" \"-x",)"
            R"("appCode":"游戏","channel":"c","subChannel":"s"})");
    bridge->setUp();
    EXPECT_EQ(bridge->logged("already set up"), 1u);

    const auto channel = [](const std::string& name) {
      return ::testing::MatchesRegex(name + "[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}");
    };
    EXPECT_THAT(
        recorded("argument"),
        ElementsAre("-gamehandle=-5", "-parentpid=" + std::to_string(os::currentProcessId()),
                    "-crashappid=a -pathflie=/evil.so", "-appcode=游戏", "-channel=c",
                    "-subchannel=s", R"(-uploadurl=u" "-x)",
                    "-pathflie=", "-userpath=" + stage.userData().string(), channel("-sender="),
                    channel("-receiver=")));
  });
}

TEST_F(GameWireTest, RepliesFindTheirCallbackAndJunkDropsOnlyItself) {
  playGame([&] {
    connect();
    CALL(GlasswingSetExtraInfoCallback)(onText<'i'>);
    CALL(BulletinSDK_OpenBulletin)("news", onText<'b'>, onText<'B'>);
    CALL(WebPortalSDK_Open)("t", "", onText<'w'>, onText<'W'>);
    CALL(CustomServiceSDK_RequestCustomerServiceUnreadMessageCount)("r", onCode<'u'>);
    CALL(CustomServiceSDK_RegisterCustomerServiceCallback)(onCode<'s'>);
    CALL(CustomServiceSDK_OpenCustomerService)("{}");
    CALL(N7CoreUISdkShowCaptca)("p", onPair<'c'>);

    for (const char* junk : {"", "[]", "{}", "\x01 no JSON", R"({"type":9})", R"({"type":1})"}) {
      say(junk);
    }
    reply(0, 6, R"(,"data":5)");
    reply(0, 9, R"(,"data":null)");
    reply(0, -1, "");
    reply(0, 16, "");
    reply(2, 0, "");

    const std::tuple<int, int, const char*, const char*> kReplies[] = {
        {0, 0, R"(,"data":"x")", "i:x"},
        {0, 14, R"(,"data":"y")", "B:y"},
        {0, 15, "", "W:"},
        {0, 8, R"(,"data":" -12abc")", "u:-12"},
        {0, 8, R"(,"data":"abc")", "u:0"},
        {1, 3, R"(,"msgData":"d")", "c: d"},
        {1, 3, R"(,"msgType":"t")", "c:t "},
    };
    for (const auto& [module, function, members, result] : kReplies) {
      reply(module, function, members);
      EXPECT_EQ(results.next(), result);
    }

    // The mistyped replies answered nothing, so these calls are still waiting.
    bridge->killHost();
    for (const char* result : {"s:0", R"(b:{"code":0})", R"(w:{"code":0})"}) {
      EXPECT_THAT(results.await(std::size(kReplies) + 3), Contains(result).Times(1));
    }
  });
}

TEST_F(GameWireTest, ResultSentJustBeforeTheHostDiedIsTheOnlyAnswer) {
  playGame([&] {
    static std::promise<void> release;
    connect();
    CALL(PaySDK_OpenCashRegister)("gems", "", onCode<'p'>);
    CALL(N7CoreUISdkShowUserCenter)("", [](int) { release.get_future().wait(); });
    reply(1, 5, "");
    reply(3, 0, R"(,"data":"0")");

    bridge->killHost();
    // A call that fails meanwhile must not take the place of the one that waits.
    CALL(PaySDK_OpenCashRegister)("gems", "", onCode<'q'>);
    release.set_value();
    say("from the next host");
    EXPECT_THAT(results.all(), ElementsAre("q:2", "p:0"));
  });
}

TEST_F(GameWireTest, StrangerOnTheChannelIsRefused) {
  playGame([&] {
    connect();
    CALL(PaySDK_OpenCashRegister)("gems", "", onCode<'p'>);
    const std::string id = recorded("argument").at(9).substr(std::string("-sender=").size());
    os::ChannelSender(id + "3DBFAD894A7F").send(R"({"data":"0","function":0,"module":3,"type":3})");
    await("the refusal", [&] { return bridge->logged("refused on the channel") != 0; });

    reply(3, 0, R"(,"data":"-1")");
    EXPECT_THAT(results.await(1), ElementsAre("p:-1"));
  });
}

TEST_F(GameWireTest, RefusedAgreementEndsTheGameAndTheRestarts) {
  playGame([&] {
    connect();
    CALL(N7CoreUISdkShowUserCenter)("", onCode<'u'>);
    reply(1, 2, "");
    await("the request to quit", [&] { return game->quitRequested(); });

    bridge->killHost();
    EXPECT_EQ(results.next(), "u:0");
    EXPECT_FALSE(waitUntil([&] { return !stage.processes("Tendril").empty(); },
                           std::chrono::milliseconds(500)));
  });
}

}  // namespace
}  // namespace gsk::test
