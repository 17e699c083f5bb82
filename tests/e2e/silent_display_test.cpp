// A game whose display takes the connection and never answers, as a hung X server does: no start
// call may wait for it, and what was posted meanwhile is answered once it is given up.

#include "tests/support/silent_display.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

#include "gsk/game_window.h"
#include "gsk/glasswing.h"
#include "gsk/zksdk.h"
#include "platform/os/files.h"
#include "sandbox/stage/plain_game.h"
#include "tests/support/staged_test.h"

namespace gsk::test {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using Clock = std::chrono::steady_clock;

/** Far below the bound for a display that never answers, and far above a call that returns. */
constexpr auto kAtOnce = 2s;
/** The bound, and time for the answers to reach the game. */
constexpr auto kGivenUp = 10s + 5s;

/** How long the call held the calling thread. */
template <class Call>
Clock::duration timed(Call call) {
  const Clock::time_point start = Clock::now();
  call();
  return Clock::now() - start;
}

Inbox<int> logins;

Inbox<int> dlcLists;

void onDlcList(int code, const char*, void*) {
  dlcLists.put(code);
}

using SilentDisplayTest = StagedTest;

void onLogin(int code, const char*, const char*) {
  logins.put(code);
}

/** A way to name a display that never answers, or that stops halfway through its answer. */
struct SilentForm {
  const char* label;
  /** Followed by the display's number. */
  const char* prefix;
  SilentDisplay::Answer answer = SilentDisplay::Answer::None;
  /** What the kit's log line says of the display, before what follows for the game. */
  std::string (*said)(const std::string& name) = [](const std::string& name) {
    return "the display " + name + " does not answer";
  };
};

class SilentDisplayFormTest : public StagedTest, public ::testing::WithParamInterface<SilentForm> {
 protected:
  const SilentDisplay silent{GetParam().answer};
  const std::string name = GetParam().prefix + std::to_string(silent.number());
};

TEST_P(SilentDisplayFormTest, StartCallsReturnAtOnceAndWhatWasPostedFailsWithinTheBound) {
  const std::filesystem::path errors = stage.temp() / "game_errors.log";
  play([&] {
    // A start call that holds the thread for good ends the run.
    ::alarm(60);
    PlainGame game(stage);
    const os::Library gameWindow = stage.load("GameWindow");
    const os::Library zk = stage.load("zksdk");
    const os::Library coreUi = stage.load("N7CoreUI");
    const os::Library glasswing = stage.load("Glasswing");
    ::dup2(::open(errors.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600), STDERR_FILENO);
    // The game's window stays on the display it was made on; the kit is told of another.
    ::setenv("DISPLAY", name.c_str(), 1);
    GSK_ENTRY(zk, ZkSdkSetUserDataPath)(stage.userData().c_str());

    EXPECT_LT(timed([&] { GSK_ENTRY(gameWindow, GameWindow_Attach)(game.window()); }), kAtOnce);
    EXPECT_LT(timed([&] { GSK_ENTRY(zk, ZkSdkInitLibrary)(game.handle()); }), kAtOnce);
    int started = -1;
    EXPECT_LT(timed([&] { started = GSK_ENTRY(zk, ZkSdkInit)("starsea", nullptr, nullptr); }),
              kAtOnce);
    EXPECT_EQ(started, ZKSDK_INIT_STARTED);
    int coreUiStarted = 0;
    const auto initCoreUi = coreUi.find<int(void*)>("N7CoreUISdkInitLibrary");
    EXPECT_LT(timed([&] { coreUiStarted = initCoreUi(game.handle()); }), kAtOnce);
    EXPECT_EQ(coreUiStarted, 2) << "starting";
    GSK_ENTRY(glasswing, GlasswingSetRegion)("sg");
    EXPECT_LT(timed([&] { GSK_ENTRY(glasswing, GlasswingInitSync)(); }), kAtOnce);

    const Clock::time_point posted = Clock::now();
    ASSERT_EQ(GSK_ENTRY(zk, ZkSdkAutoLogin)(onLogin), ZKSDK_LOGIN_POSTED);
    GSK_ENTRY(zk, ZkSdkQueryPurchasedDLCList)(onDlcList, nullptr);
    EXPECT_EQ(logins.next(), ZKSDK_LOGIN_FAILED);
    EXPECT_LT(Clock::now() - posted, kGivenUp);
    EXPECT_EQ(dlcLists.next(), 1);

    // From then on every call says so at once.
    EXPECT_EQ(GSK_ENTRY(zk, ZkSdkAutoLogin)(onLogin), ZKSDK_LOGIN_NOT_INITED);
    EXPECT_EQ(GSK_ENTRY(zk, ZkSdkInit)("starsea", nullptr, nullptr), ZKSDK_INIT_FAILED);
    EXPECT_EQ(initCoreUi(game.handle()), -1);
    GSK_ENTRY(zk, ZkSdkQueryPurchasedDLCList)(onDlcList, nullptr);
    EXPECT_EQ(dlcLists.next(), 1);
    game.pump();
    EXPECT_EQ(logins.all().size(), 1u);
    EXPECT_EQ(dlcLists.all().size(), 2u);
  });
  EXPECT_THAT(os::readFile(errors).value_or(""),
              HasSubstr(GetParam().said(name) + ": the kit shows no windows"));
}

INSTANTIATE_TEST_SUITE_P(
    , SilentDisplayFormTest,
    ::testing::Values(SilentForm{"Local", ":"}, SilentForm{"LocalByProtocol", "unix/:"},
                      SilentForm{"TcpByProtocol", "tcp/127.0.0.1:"},
                      // No name to libxcb, nor to Qt, which would end the game over it.
                      SilentForm{"Path", "/tmp/.X11-unix/X", SilentDisplay::Answer::None,
                                 [](const std::string& name) {
                                   return "the display's name \"" + name +
                                          "\" is not one that libxcb reads";
                                 }},
                      SilentForm{"FirstByteOnly", ":", SilentDisplay::Answer::FirstByte}),
    [](const auto& info) { return std::string(info.param.label); });

Inbox<std::string> miniViews;
Inbox<std::string> payViews;

void onMiniView(const char* json) {
  miniViews.put(json);
}

void onPayView(const char* json) {
  payViews.put(json);
}

TEST_F(SilentDisplayTest, GlasswingAnswersWhatWasPostedOnceAndLaterCallsAtOnce) {
  const SilentDisplay silent;
  play([&] {
    ::alarm(60);
    PlainGame game(stage);
    const os::Library gameWindow = stage.load("GameWindow");
    const os::Library glasswing = stage.load("Glasswing");
    ::setenv("DISPLAY", silent.name().c_str(), 1);
    GSK_ENTRY(gameWindow, GameWindow_Attach)(game.window());
    GSK_ENTRY(glasswing, GlasswingSetUserDataPath)(stage.userData().c_str());
    GSK_ENTRY(glasswing, GlasswingSetupGlobalConfig)
    ("dev", R"({"region":"sg","disableTickEvent":true})", "");
    EXPECT_LT(timed([&] { GSK_ENTRY(glasswing, GlasswingInitSync)(); }), kAtOnce);

    const std::string failed = R"({"code":1,"msg":"the overlay could not start."})";
    const auto openBoth = [&] {
      GSK_ENTRY(glasswing, MiniGlasswingLoad)("http://127.0.0.1:9/", "", onMiniView);
      GSK_ENTRY(glasswing, PvGlasswing_LoadFromNative)("http://127.0.0.1:9/", "", "{}", onPayView);
    };
    // Posted while the overlay still waits for the display.
    Clock::time_point posted = Clock::now();
    openBoth();
    EXPECT_EQ(miniViews.next(), failed);
    EXPECT_EQ(payViews.next(), failed);
    EXPECT_LT(Clock::now() - posted, kGivenUp);

    // Posted once it has given up: answered at the next pumps.
    posted = Clock::now();
    openBoth();
    EXPECT_EQ(miniViews.next(), failed);
    EXPECT_EQ(payViews.next(), failed);
    EXPECT_LT(Clock::now() - posted, kAtOnce);
    game.pump();
    EXPECT_EQ(miniViews.all().size(), 2u);
    EXPECT_EQ(payViews.all().size(), 2u);
  });
}

}  // namespace
}  // namespace gsk::test
