// Every way that a start of the kit can fail in a game, against every call of each library that has
// an answer: each call gets exactly one, or is refused at the call as its header says, within its
// bound, and no start call holds the game's thread.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include "gsk/game_window.h"
#include "gsk/glasswing.h"
#include "gsk/wicket.h"
#include "gsk/zksdk.h"
#include "platform/os/files.h"
#include "sandbox/libraries/thread_limit/thread_limit.h"
#include "sandbox/stage/launcher.h"
#include "tests/support/guarded_display.h"
#include "tests/support/silent_display.h"
#include "tests/support/staged_test.h"

namespace gsk::test {
namespace {

using namespace std::chrono_literals;
using namespace ::testing;
using Clock = std::chrono::steady_clock;

/** Far above a call that returns, and far below the bound for a display that never answers. */
constexpr auto kAtOnce = 2s;
/** The bound for a display that never answers, and time for the answers to reach the game. */
constexpr auto kDisplayGivenUp = 10s + 5s;
/** A launcher that cannot reach its display ends within the display's bound; the game gives up
 *  on the road after six of them in a row. */
constexpr auto kLauncherGivenUp = 6 * 10s + 20s;
/** How long the game goes on pumping after the answers, to catch a second one. */
constexpr auto kSettle = 1s;

/** How a start fails. */
struct StartFailure {
  const char* name;
  /** What DISPLAY names: empty unsets it; %d stands for a silent display's number. */
  const char* display;
  /** The threads that the game may start from its first start call on; -1 any. */
  int threads = -1;
  /** Whether a launcher beside the game ends before it can serve, one after another. */
  bool launcherCannotStart = false;
  /** The bound for what the libraries in the game answer. */
  std::chrono::seconds bound = 5s;
  /** Whether the display takes only its cookie, and the authority file offers before it an entry
   *  of the kind that libxcb prefers and the kit does not speak; DISPLAY then names it. */
  bool unspokenAuthority = false;
  /** What the log lines of the game's overlay and of each launcher say of the display, before
   *  what follows for them; none where they say nothing of it. */
  std::string (*said)(const std::string& display) = nullptr;

  bool needsSilentDisplay() const {
    return display && std::string_view(display).find("%d") != std::string_view::npos;
  }
};

void PrintTo(const StartFailure& failure, std::ostream* out) {
  *out << failure.name;
}

const char* const kRealDisplay = nullptr;

/** No display named (a desktop of another kind); one that is not there; one that takes the
 *  connection and never answers, named plainly or with its protocol; one that Qt's connection
 *  would be refused by; the UI thread refused; Qt refused a thread of its own. */
std::string silentSaid(const std::string& display) {
  return "the display " + display + " does not answer";
}

const StartFailure kStartFailures[] = {
    {.name = "NoDisplayNamed", .display = ""},
    {.name = "ADisplayThatIsNotThere",
     .display = ":987",
     .launcherCannotStart = true,
     .said =
         [](const std::string& display) {
           return "cannot connect to the display " + display + ", which nothing serves";
         }},
    {.name = "ASilentDisplay",
     .display = ":%d",
     .launcherCannotStart = true,
     .bound = std::chrono::duration_cast<std::chrono::seconds>(kDisplayGivenUp),
     .said = silentSaid},
    {.name = "ASilentDisplayNamedWithItsProtocol",
     .display = "unix/:%d",
     .launcherCannotStart = true,
     .bound = std::chrono::duration_cast<std::chrono::seconds>(kDisplayGivenUp),
     .said = silentSaid},
    {.name = "AnAuthorityOfAKindThatTheKitDoesNotSpeak",
     .display = kRealDisplay,
     .launcherCannotStart = true,
     .unspokenAuthority = true,
     .said =
         [](const std::string& display) {
           return "the authority file's entry for the display " + display +
                  " is of the kind XDM-AUTHORIZATION-1, which the kit does not speak";
         }},
    {.name = "TheUiThreadRefused", .display = kRealDisplay, .threads = 0},
    {.name = "QtRefusedAThread", .display = kRealDisplay, .threads = 1},
};

/** What the game's callbacks got, as "call:value". */
Inbox<std::string> answers;

/** The callback of one call, which tags its answer with the call's name. */
template <const char* kCall>
void onText(const char* text) {
  answers.put(std::string(kCall) + ":" + (text ? text : ""));
}
template <const char* kCall>
void onCode(int code) {
  onText<kCall>(std::to_string(code).c_str());
}
template <const char* kCall>
void onCodeAndText(int code, const char*) {
  onCode<kCall>(code);
}
template <const char* kCall>
void onCodeWithUser(int code, void*) {
  onCode<kCall>(code);
}
template <const char* kCall>
void onDlcList(int code, const char*, void*) {
  onCode<kCall>(code);
}
template <const char* kCall>
void onLogin(int code, const char*, const char*) {
  onCode<kCall>(code);
}
template <const char* kCall>
void onCaptcha(const char* type, const char* data) {
  if (std::string_view(type) == "web_captcha_result") onText<kCall>(data);
}

constexpr char kBulletin[] = "bulletin";
constexpr char kPortal[] = "portal";
constexpr char kMiniView[] = "mini view";
constexpr char kPayView[] = "pay view";
constexpr char kCustomerService[] = "customer service";
constexpr char kUnreadCount[] = "unread count";
constexpr char kZkLogin[] = "zksdk login";
constexpr char kZkPayment[] = "zksdk payment";
constexpr char kZkUserCentre[] = "zksdk user centre";
constexpr char kZkDlcList[] = "zksdk DLC list";
constexpr char kCaptcha[] = "captcha";
constexpr char kUserProtocol[] = "agreement page";
constexpr char kUserCenterPage[] = "user center page";
constexpr char kLauncherLogin[] = "launcher login";
constexpr char kLauncherPay[] = "launcher pay";

/** The libraries of the kit, loaded into a game, and what their start calls returned. */
struct Kit {
  explicit Kit(Stage& stage)
      : glasswing(stage.load("Glasswing")),
        zk(stage.load("zksdk")),
        coreUi(stage.load("N7CoreUI")),
        wicket(stage.load("Wicket")) {}

  os::Library glasswing;
  os::Library zk;
  os::Library coreUi;
  os::Library wicket;
  int zkStarted = -1;
  int coreUiStarted = 0;
  int wicketStarted = -1;
};

/** How long the call held the calling thread. */
template <class Call>
Clock::duration timed(Call call) {
  const Clock::time_point start = Clock::now();
  call();
  return Clock::now() - start;
}

/** One call of a library: it posts, and says whether an answer follows. */
struct Call {
  const char* name;
  std::function<bool(Kit&, PlainGame&)> post;
  /** Whether it is the launcher's, which has a bound of its own. */
  bool launcher = false;
};

const std::string kUrl = "http://127.0.0.1:9/";

const Call kCalls[] = {
    {kBulletin,
     [](Kit& kit, PlainGame&) {
       GSK_ENTRY(kit.glasswing, BulletinSDK_OpenBulletin)("news", onText<kBulletin>);
       return true;
     }},
    {kPortal,
     [](Kit& kit, PlainGame&) {
       GSK_ENTRY(kit.glasswing, WebPortalSDK_Open)("answered", "", onText<kPortal>);
       return true;
     }},
    {kMiniView,
     [](Kit& kit, PlainGame&) {
       GSK_ENTRY(kit.glasswing, MiniGlasswingLoad)(kUrl.c_str(), "", onText<kMiniView>);
       return true;
     }},
    {kPayView,
     [](Kit& kit, PlainGame&) {
       GSK_ENTRY(kit.glasswing, PvGlasswing_LoadFromNative)
       (kUrl.c_str(), "", "{}", onText<kPayView>);
       return true;
     }},
    {kCustomerService,
     [](Kit& kit, PlainGame&) {
       GSK_ENTRY(kit.glasswing, CustomServiceSDK_RegisterCustomerServiceCallback)
       (onCode<kCustomerService>);
       GSK_ENTRY(kit.glasswing, CustomServiceSDK_OpenCustomerService)(R"({"roleId":"r-7"})");
       return true;
     }},
    {kUnreadCount,
     [](Kit& kit, PlainGame&) {
       GSK_ENTRY(kit.glasswing, CustomServiceSDK_RequestCustomerServiceUnreadMessageCount)
       ("r-7", onCode<kUnreadCount>);
       return true;
     }},
    {kZkLogin,
     [](Kit& kit, PlainGame&) {
       return GSK_ENTRY(kit.zk, ZkSdkAutoLogin)(onLogin<kZkLogin>) == ZKSDK_LOGIN_POSTED;
     }},
    {kZkPayment,
     [](Kit& kit, PlainGame&) {
       // Nobody is logged in: refused at the call.
       return GSK_ENTRY(kit.zk, ZkSdkPayByPayment)("gems", "{}", onCode<kZkPayment>) == 0;
     }},
    {kZkUserCentre,
     [](Kit& kit, PlainGame&) {
       GSK_ENTRY(kit.zk, ZkSdkShowAccountCenter)(onCodeWithUser<kZkUserCentre>, nullptr);
       return true;
     }},
    {kZkDlcList,
     [](Kit& kit, PlainGame&) {
       GSK_ENTRY(kit.zk, ZkSdkQueryPurchasedDLCList)(onDlcList<kZkDlcList>, nullptr);
       return true;
     }},
    // The core UI drops what it is asked where its start failed at the call.
    {kCaptcha,
     [](Kit& kit, PlainGame&) {
       kit.coreUi.find<void(const char*, N7CoreUICaptchaCallback)>("N7CoreUISdkShowCaptca")(
           R"({"geetestId":"g","challenge":"c","riskType":"slide","lang":"en"})",
           onCaptcha<kCaptcha>);
       return kit.coreUiStarted == 2;
     }},
    {kUserProtocol,
     [](Kit& kit, PlainGame&) {
       kit.coreUi.find<void(const char*, N7CoreUIResultCallback)>("N7CoreUISdkShowUserProtocol")(
           kUrl.c_str(), onCode<kUserProtocol>);
       return kit.coreUiStarted == 2;
     }},
    {kUserCenterPage,
     [](Kit& kit, PlainGame&) {
       kit.coreUi.find<void(const char*, N7CoreUIResultCallback)>("N7CoreUISdkShowUserCenter")(
           kUrl.c_str(), onCode<kUserCenterPage>);
       return kit.coreUiStarted == 2;
     }},
    {kLauncherLogin,
     [](Kit& kit, PlainGame& game) {
       const Json login = {{"gameid", kGameId},
                           {"appkey", kAppKey},
                           {"zoneid", "7"},
                           {"merchantID", "42"},
                           {"hwnd", game.window()}};
       return GSK_ENTRY(kit.wicket, Wicket_Send)(WICKET_OPEN_LOGIN, login.dump().c_str()) ==
              WICKET_OK;
     },
     true},
    {kLauncherPay,
     [](Kit& kit, PlainGame& game) {
       const Json pay = {{"gameId", kGameId},    {"appKey", kAppKey}, {"uid", 7},
                         {"accessKey", "key"},   {"amount", 600},     {"outTradeNo", "T-7"},
                         {"hwnd", game.window()}};
       return GSK_ENTRY(kit.wicket, Wicket_Send)(WICKET_OPEN_PAY, pay.dump().c_str()) == WICKET_OK;
     },
     true},
};

void onLauncherMessage(int, int id, const char* text) {
  if (id == WICKET_LOGIN_RESULT) onText<kLauncherLogin>(text);
  if (id == WICKET_PAY_RESULT) onText<kLauncherPay>(text);
}

/** Every start call of the kit, each timed. */
void startEverything(Kit& kit, PlainGame& game) {
  const auto zkInit = GSK_ENTRY(kit.zk, ZkSdkInit);
  const auto coreUiInit = kit.coreUi.find<int(void*)>("N7CoreUISdkInitLibrary");
  const Json init = {{"gameid", kGameId}, {"hwnd", game.window()}};
  const std::pair<const char*, std::function<void()>> starts[] = {
      {"ZkSdkInitLibrary",
       [&] {
         GSK_ENTRY(kit.zk, ZkSdkInitLibrary)
         (game.handle());
       }},
      {"ZkSdkInit", [&] { kit.zkStarted = zkInit("starsea", nullptr, nullptr); }},
      {"N7CoreUISdkInitLibrary", [&] { kit.coreUiStarted = coreUiInit(game.handle()); }},
      {"GlasswingInitSync",
       [&] {
         GSK_ENTRY(kit.glasswing, GlasswingInitSync)
         ();
       }},
      {"Wicket_Start",
       [&] {
         kit.wicketStarted = GSK_ENTRY(kit.wicket, Wicket_Start)(kLaunchJson, init.dump().c_str(),
                                                                 onLauncherMessage);
       }},
  };
  for (const auto& [name, start] : starts) EXPECT_LT(timed(start), kAtOnce) << name;
}

std::map<std::string, int> countByCall(const std::vector<std::string>& all) {
  std::map<std::string, int> counts;
  for (const std::string& answer : all) ++counts[answer.substr(0, answer.find(':'))];
  return counts;
}

class StartFailureTest : public StagedTest, public WithParamInterface<StartFailure> {};

TEST_P(StartFailureTest, EachCallIsAnsweredOnceOrRefusedAtTheCallWithinItsBound) {
  const StartFailure& failure = GetParam();
  std::optional<SilentDisplay> silent;
  if (failure.needsSilentDisplay()) silent.emplace();
  std::optional<GuardedDisplay> guarded;
  if (failure.unspokenAuthority) {
    const std::string cookie(16, 'k');
    writeAuthority(stage.home() / "guarded", {{.data = cookie}});
    writeAuthority(stage.home() / "offered",
                   {{.kind = "XDM-AUTHORIZATION-1", .data = cookie}, {.data = cookie}});
    guarded.emplace(stage.home() / "guarded");
  }
  std::string display = failure.display ? failure.display : "";
  if (silent) display.replace(display.find("%d"), 2, std::to_string(silent->number()));
  if (guarded) display = ":" + guarded->number();
  // Where the game's overlay, and each launcher beside it, write their errors.
  const std::filesystem::path errors = stage.temp() / "game_errors.log";
  play([&] {
    // A start call that holds the thread for good ends the run.
    ::alarm(240);
    PlainGame game(stage);
    Kit kit(stage);
    ::dup2(::open(errors.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600), STDERR_FILENO);
    if (failure.display) {
      // The game's window stays on the display it was made on; the kit is told of another.
      if (display.empty()) {
        ::unsetenv("DISPLAY");
      } else {
        ::setenv("DISPLAY", display.c_str(), 1);
      }
    }
    GSK_ENTRY(kit.zk, ZkSdkSetUserDataPath)(stage.userData().c_str());
    GSK_ENTRY(kit.glasswing, GlasswingSetUserDataPath)(stage.userData().c_str());
    GSK_ENTRY(kit.glasswing, GlasswingSetLanguage)("en-us");
    GSK_ENTRY(kit.glasswing, GlasswingSetupGlobalConfig)
    ("dev", R"({"region":"sg","channel":84,"disableTickEvent":true})", "");
    kit.coreUi.find<bool(const char*)>("N7CoreUISdkSetUserDataPath")(stage.userData().c_str());
    if (guarded) {
      ::setenv("DISPLAY", display.c_str(), 1);
      ::setenv("XAUTHORITY", (stage.home() / "offered").c_str(), 1);
    }
    if (failure.threads >= 0) gsk_sandbox_limitThreads(failure.threads);

    startEverything(kit, game);
    std::map<std::string, int> expected;
    std::map<std::string, Clock::duration> bounds;
    for (const Call& call : kCalls) {
      const bool answers = call.post(kit, game);
      expected[call.name] = answers ? 1 : 0;
      const bool launcherEnds = call.launcher && failure.launcherCannotStart;
      bounds[call.name] = launcherEnds ? Clock::duration(kLauncherGivenUp) : failure.bound;
    }
    const Clock::time_point posted = Clock::now();
    std::map<std::string, Clock::duration> answeredAfter;
    waitUntil(
        [&] {
          const auto counts = countByCall(answers.all());
          for (const auto& [name, count] : counts)
            answeredAfter.try_emplace(name, Clock::now() - posted);
          for (const auto& [name, wanted] : expected) {
            const auto found = counts.find(name);
            if ((found == counts.end() ? 0 : found->second) < wanted) return false;
          }
          return true;
        },
        std::chrono::duration_cast<std::chrono::milliseconds>(kLauncherGivenUp + kSettle));
    const Clock::time_point settled = Clock::now() + kSettle;
    waitUntil([&] { return Clock::now() >= settled; });

    std::map<std::string, int> counts = countByCall(answers.all());
    for (const auto& [name, wanted] : expected) {
      EXPECT_EQ(counts[name], wanted)
          << name << " (its start: zksdk " << kit.zkStarted << ", N7CoreUI " << kit.coreUiStarted
          << ", libWicket " << kit.wicketStarted << ")";
      if (answeredAfter.contains(name)) {
        EXPECT_LT(answeredAfter[name], bounds[name]) << name;
      }
    }
    EXPECT_THAT(answers.all(), Each(Not(HasSubstr(R"("code":0})")))) << "nothing opened";
    if (failure.threads >= 0) {
      EXPECT_GT(gsk_sandbox_refusedThreads(), 0);
      gsk_sandbox_limitThreads(-1);
    }
    GSK_ENTRY(kit.wicket, Wicket_Stop)();
  });
  const std::string errorLines = os::readFile(errors).value_or("");
  std::cerr << errorLines;
  if (failure.said) {
    const std::string said = failure.said(display);
    EXPECT_THAT(errorLines, HasSubstr(said + ": the kit shows no windows"));
    if (failure.launcherCannotStart) {
      EXPECT_THAT(errorLines, HasSubstr(said + ": Castellan ends"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, StartFailureTest, ValuesIn(kStartFailures),
                         [](const TestParamInfo<StartFailure>& info) { return info.param.name; });

}  // namespace
}  // namespace gsk::test
