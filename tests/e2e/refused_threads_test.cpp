// Every road in a game, or beside a game, that is refused threads after its first few, as a low
// limit on the player's processes leaves it.

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>

#include "common/base/text.h"
#include "gsk/tendril.h"
#include "gsk/zksdk.h"
#include "platform/os/files.h"
#include "platform/os/named_lock.h"
#include "sandbox/libraries/thread_limit/thread_limit.h"
#include "sandbox/stage/bridge.h"
#include "sandbox/stage/launcher.h"
#include "sandbox/stage/log_tail.h"
#include "tests/support/busy_cores.h"
#include "tests/support/staged_test.h"

namespace gsk::test {
namespace {

using namespace std::chrono_literals;
using namespace ::testing;

/** How many threads each process may start: the game, and every program of the kit beside it. */
struct Limit {
  const char* road;
  int gameThreads;
  int kitProgramThreads;
  /** The program stalls in its start, waiting for a thread that never started, and is never
   *  up nor lost: what the game asks of it meanwhile is answered as for a program not yet up. */
  bool stalls = false;
};

std::ostream& operator<<(std::ostream& out, const Limit& limit) {
  return out << limit.road << " with " << limit.gameThreads << " threads in the game and "
             << limit.kitProgramThreads << " in each program of the kit";
}

constexpr char kDumps[] = "/sandbox-dumps/.*";

/** The program of the kit that serves a road beside the game. */
std::string programOf(const std::string& road) {
  return road == "launcher" ? "Castellan" : "Tendril";
}

/** Any number. */
constexpr int kAny = -1;
/** Limit::stalls. */
constexpr bool kStalls = true;

class RefusedThreads : public StagedTest {
 protected:
  /** Plays `body` in a game refused threads as `limit` says. With `engineTraps`, the web engine
   *  may end a program with a trap where it cannot start a thread of its own. */
  void playLimited(const Limit& limit, const std::function<void()>& body,
                   bool engineTraps = false) {
    const std::filesystem::path refusals = stage.temp() / "thread_refusals";
    std::filesystem::remove(refusals);
    const size_t crashes = services.requests(kDumps).size();
    GameRun run([&] {
      gsk_sandbox_limitThreads(limit.gameThreads);
      ::setenv("LD_PRELOAD", (buildFolder() / "sandbox/libgsk_thread_limit.so").c_str(), 1);
      // The address sanitizer's runtime wants to come first, and the stand-in now does.
      if (const char* options = std::getenv("ASAN_OPTIONS")) {
        ::setenv("ASAN_OPTIONS", (std::string(options) + ":verify_asan_link_order=0").c_str(), 1);
      }
      ::setenv("GSK_SANDBOX_THREADS", std::to_string(limit.kitProgramThreads).c_str(), 1);
      ::setenv("GSK_SANDBOX_THREAD_REFUSALS", refusals.c_str(), 1);
      body();
      // Else the row tried nothing.
      if (limit.gameThreads != kAny) {
        EXPECT_GT(gsk_sandbox_refusedThreads(), 0) << limit;
      }
    });
    EXPECT_EQ(run.finish(), 0) << limit << ": the game's exit code (128 and above: a signal)";
    std::vector<os::ProcessId> left;
    EXPECT_TRUE(waitUntil([&] { return (left = stage.descendants()).empty(); }, 10s))
        << limit << ": " << left.size() << " processes of the kit outlived the game";
    for (const os::ProcessId process : left) killProcess(process);
    const std::vector<SeenRequest> dumps = services.requests(kDumps);
    for (size_t index = crashes; index < dumps.size(); ++index) {
      if (engineTraps && dumps[index].body.starts_with("signal 5 ")) continue;
      ADD_FAILURE() << limit << ": a crash: " << dumps[index].body.substr(0, 300);
    }
    const std::string reports = os::readFile(stage.temp() / "crash_reports.log").value_or("");
    if (!engineTraps) {
      EXPECT_THAT(reports, Not(HasSubstr("crashed"))) << limit;
    }
    std::filesystem::remove(stage.temp() / "crash_reports.log");
    const std::string refused = os::readFile(refusals).value_or("");
    if (limit.kitProgramThreads != kAny) {
      EXPECT_THAT(refused, HasSubstr(programOf(limit.road))) << limit;
    }
  }
};

/** The lock of the table of the game's group, which the nodes of the game and of its launchers
 *  take to join and to leave. */
std::string groupTableLock() {
  return "GROUP_" + std::to_string(os::currentProcessId()) +
         "@TxSDK-Skein-2.0.0-T88M4RB6164L798VVT6F50Z78YA5T457-TNBGETVU9.1-NODELOCK";
}

/** Far below the second for which the link waits for that lock, and far above a start that waits
 *  for none, also beside busy cores. */
constexpr auto kWaitsForNoLock = 500ms;

/** The launcher road: logins one after another, each answered once, by its window or by its
 *  failure, or refused at the call. A launcher that cannot start what a login needs ends, and its
 *  heir answers the login. With `lockedGroup`, another holds the group's table throughout the
 *  start, which waits for it nonetheless. */
void logInThroughTheLauncher(Stage& stage, const Limit& limit, int rounds = 1,
                             bool lockedGroup = false) {
  PlainGame game(stage);
  const os::Library wicket = stage.load("Wicket");
  const Json init = {{"gameid", kGameId}, {"hwnd", game.window()}};
  static Inbox<LauncherMessage> logins;
  const auto onMessage = [](int node, int id, const char* text) {
    if (id == WICKET_LOGIN_RESULT && parseJson(text).value_or(Json())["code"] != 100) {
      logins.put({node, id, text});
    }
  };
  std::optional<os::NamedLock> lock;
  if (lockedGroup) lock.emplace(groupTableLock());
  ASSERT_TRUE(!lockedGroup || *lock);
  const auto before = std::chrono::steady_clock::now();
  const int started = GSK_ENTRY(wicket, Wicket_Start)(kLaunchJson, init.dump().c_str(), onMessage);
  const auto held = std::chrono::steady_clock::now() - before;
  lock.reset();
  if (lockedGroup) {
    EXPECT_LT(held, kWaitsForNoLock) << limit << ": Wicket_Start held the game's thread";
    std::cout << limit << ": Wicket_Start returned after "
              << std::chrono::duration<double, std::milli>(held).count() << " ms\n";
  }
  if (started != WICKET_OK) {
    EXPECT_EQ(started, WICKET_FAILED) << limit;
    return;
  }
  const Json login = {{"gameid", kGameId},
                      {"appkey", kAppKey},
                      {"zoneid", "7"},
                      {"merchantID", "42"},
                      {"hwnd", game.window()}};
  size_t answers = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(round);
    const int sent = GSK_ENTRY(wicket, Wicket_Send)(WICKET_OPEN_LOGIN, login.dump().c_str());
    if (sent == WICKET_FAILED) continue;
    ASSERT_EQ(sent, WICKET_OK) << limit;
    const auto sentAt = std::chrono::steady_clock::now();
    bool shown = false;
    await("the login window or the login's answer", [&] {
      game.pump();
      shown = stage.player().find("CNativeLoginDlg").has_value();
      return shown || logins.all().size() > answers;
    });
    if (shown) {
      ASSERT_EQ(GSK_ENTRY(wicket, Wicket_Send)(WICKET_CLOSE_DIALOGS, ""), WICKET_OK);
      await("the login's end", [&] { return game.pump(), logins.all().size() > answers; });
    }
    game.pump();
    if (lockedGroup && !shown) {
      std::cout << limit << ": the login failed after "
                << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                             sentAt)
                       .count()
                << " ms\n";
    }
    ASSERT_THAT(logins.all(), SizeIs(++answers)) << limit;
    // The window's own close, or the failure of a login that no launcher could serve.
    EXPECT_EQ(logins.all().back().json()["code"], shown ? -2 : -1) << limit;
  }
}

TEST_F(RefusedThreads, LoginsAreEachAnsweredWhereLaunchersGreetAndCannotServe) {
  for (const Limit& limit : {Limit{"launcher", kAny, 10}, Limit{"launcher", kAny, 14}}) {
    playLimited(limit, [&] { logInThroughTheLauncher(stage, limit, 3); });
  }
}

/** The account road: the library's start fails at the call, or its login is answered once. */
void logInThroughTheAccountLibrary(Stage& stage, const Limit& limit) {
  PlainGame game(stage);
  const os::Library zk = stage.load("zksdk");
  GSK_ENTRY(zk, ZkSdkSetUserDataPath)(stage.userData().c_str());
  GSK_ENTRY(zk, ZkSdkInitLibrary)(game.handle());
  const int started = GSK_ENTRY(zk, ZkSdkInit)("starsea", nullptr, nullptr);
  if (started != ZKSDK_INIT_STARTED) {
    EXPECT_EQ(started, ZKSDK_INIT_FAILED) << limit;
    return;
  }
  static Inbox<int> logins;
  const int posted =
      GSK_ENTRY(zk, ZkSdkAutoLogin)([](int code, const char*, const char*) { logins.put(code); });
  ASSERT_EQ(posted, ZKSDK_LOGIN_POSTED) << limit;
  // With no account cached, a login that would have to ask the player fails.
  await("the login's end", [&] { return game.pump(), !logins.all().empty(); });
  game.pump();
  EXPECT_THAT(logins.all(), ElementsAre(ZKSDK_LOGIN_FAILED)) << limit;
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++count;
  return count;
}

/** The signals that ended a host, as the game's log tells them. */
std::vector<int> hostSignals(const std::string& log) {
  constexpr std::string_view kEnded = "the host was ended by signal ";
  std::vector<int> signals;
  for (size_t at = 0; (at = log.find(kEnded, at)) != std::string::npos;) {
    at += kEnded.size();
    signals.push_back(std::atoi(log.c_str() + at));
  }
  return signals;
}

Inbox<std::string> bulletinResults;

void onBulletinResult(const char* text) {
  bulletinResults.put(text);
}

/** The bridge road: a bulletin, answered once, by a host that is up or after its last loss. */
void openABulletinThroughTheBridge(Stage& stage, const Limit& limit) {
  PlainGame game(stage);
  Bridge bridge(stage, game);
  const LogTail since(bridge.logFile());
  const std::filesystem::path refusals = stage.temp() / "thread_refusals";
  // Which reports a crash of the host.
  stage.load("CrashSight64");
  bridge.setUp(R"({"crashAppId":"id"})");
  TENDRIL(bridge, GlasswingSetUserDataPath)(stage.userData().c_str());
  TENDRIL(bridge, GlasswingSetLanguage)("en-us");
  TENDRIL(bridge, GlasswingSetupGlobalConfig)
  ("dev", R"({"region":"sg","channel":84,"disableTickEvent":true})", "");
  TENDRIL(bridge, GlasswingInitSync)();
  const bool refusedAtSetUp = gsk_sandbox_refusedThreads() > 0;
  // A host that cannot start what it needs ends, and the game starts another, three times before
  // it pauses: the bulletin goes to a host that is up, or after the last of those losses.
  bool up = false;
  await("a host that is up, or its last loss before the pause", [&] {
    const char* state = TENDRIL(bridge, BulletinSDK_GetRedDotState)("");
    up = state != nullptr;
    TENDRIL(bridge, GlasswingNativeStringFree)(state);
    const bool stalled =
        limit.stalls && os::readFile(refusals).value_or("").find("Tendril") != std::string::npos;
    return up || refusedAtSetUp || stalled ||
           occurrences(since.text(), " client process exit ") >= 3;
  });
  const size_t before = bulletinResults.all().size();
  TENDRIL(bridge, BulletinSDK_OpenBulletin)("news", onBulletinResult, nullptr);
  bool shown = false;
  await("the bulletin or its answer", [&] {
    shown = stage.player().find("QtWebViewInternalWidget > webEngineView").has_value();
    return shown || bulletinResults.all().size() > before;
  });
  if (shown) TENDRIL(bridge, BulletinSDK_CloseBulletin)();
  await("the bulletin's answer", [&] { return bulletinResults.all().size() > before; });
  game.pump();
  const std::vector<std::string> results = bulletinResults.all();
  ASSERT_EQ(results.size(), before + 1) << limit;
  EXPECT_THAT(results.back(), AnyOf(Eq(R"({"code":0})"), StartsWith(R"({"code":1,)"))) << limit;
  EXPECT_TRUE(up || !shown) << limit;
  // The web engine ends its process with a trap where it cannot start a thread of its own; the
  // game treats that as any lost host. Any other signal is the kit's: an abort is an exception
  // that left one of its threads.
  EXPECT_THAT(hostSignals(since.text()), Each(SIGTRAP)) << limit;
}

/** The game's own terms, whose page a launcher with too few threads cannot load: the engine ends
 *  it as the page loads, and so each heir's. */
TEST_F(RefusedThreads, RequestThatNoLauncherCanServeOpensItsWindowSixTimesAndFailsOnce) {
  const Limit limit{"launcher", kAny, 20};
  playLimited(
      limit,
      [&] {
        PlainGame game(stage);
        Launcher launcher(stage, game);
        launcher.awaitReady();
        launcher.request(WICKET_OPEN_AGREEMENT, {{"gameid", kGameId}, {"type", 2}});
        const Json failure = launcher.next(WICKET_GAME_AGREEMENT_RESULT).json();
        EXPECT_EQ(failure["code"], -1) << failure;
        // The first launcher greeted before the request; it and five heirs took it.
        EXPECT_THAT(launcher.received(WICKET_GREETING), SizeIs(6));
        launcher.stop();
        EXPECT_THAT(launcher.received(WICKET_GAME_AGREEMENT_RESULT), SizeIs(1));
      },
      /*engineTraps=*/true);
}

TEST_F(RefusedThreads, EachCallIsAnsweredOrRefusedOnceAndNothingOutlivesTheGame) {
  // Each refused at another step: the game's link, a node or the sender; the launcher's thread
  // pool, its start, its init message, the login, and an image that Qt converts on its pool.
  const Limit limits[] = {
      {"launcher", 0, kAny}, {"launcher", 3, kAny},  {"launcher", kAny, 0},  {"launcher", kAny, 5},
      {"launcher", kAny, 8}, {"launcher", kAny, 12}, {"launcher", kAny, 20},
  };
  for (const Limit& limit : limits) {
    playLimited(limit, [&] { logInThroughTheLauncher(stage, limit); });
  }
}

TEST_F(RefusedThreads, WicketStartWaitsForNoLockOfTheGroupAtAnyRefusal) {
  const BusyCores busy(8);
  // Refused the link's own thread, at the call; then, on it, each of the nodes' threads; then
  // none.
  const Limit limits[] = {{"launcher", 0, kAny},
                          {"launcher", 1, kAny},
                          {"launcher", 2, kAny},
                          {"launcher", 3, kAny},
                          {"launcher", kAny, kAny}};
  for (const Limit& limit : limits) {
    playLimited(limit, [&] { logInThroughTheLauncher(stage, limit, 1, true); });
  }
}

// The link's own thread tells the launcher to quit and leaves the group, for whose table it waits.
TEST_F(RefusedThreads, WicketStopWaitsForNoLockOfTheGroup) {
  play([&] {
    PlainGame game(stage);
    Launcher launcher(stage, game);
    launcher.awaitReady();
    std::optional<os::NamedLock> lock(groupTableLock());
    ASSERT_TRUE(*lock);
    const auto before = std::chrono::steady_clock::now();
    launcher.stop();
    const auto held = std::chrono::steady_clock::now() - before;
    lock.reset();
    EXPECT_LT(held, kWaitsForNoLock) << "Wicket_Stop held the game's thread";
    await("the launcher's end", [&] { return stage.processes("Castellan").empty(); });
  });
}

/** The step of a window's road from which the launcher is refused every thread but a few. */
enum class Step { WindowOpens, PageLoads, PageAnswers, WindowCloses };

struct RefusedStep {
  const char* road;
  Step step;
  /** How many more threads the launcher may start from that step on. */
  int threads;
  /** Whether the page pays, or the player logs in, before the window closes; else the player
   *  closes the pay page, or the game the login window. */
  bool completes = false;
};

std::ostream& operator<<(std::ostream& out, const RefusedStep& row) {
  constexpr const char* kSteps[] = {"the window opens", "the page loads", "the page answers",
                                    "the window closes"};
  return out << "a " << row.road << (row.completes ? " that completes" : "") << ", with "
             << row.threads << " threads from when " << kSteps[static_cast<int>(row.step)];
}

/** Paid, or logged in. */
constexpr int kDone = 0;
constexpr int kCancelled = -2;
/** A notice to show the mouse, which is not a result. */
constexpr int kNotice = 100;

/** The results of the game's requests of one kind, without the notices. */
std::vector<LauncherMessage> resultsOf(const Launcher& launcher, int id) {
  std::vector<LauncherMessage> results = launcher.received(id);
  std::erase_if(results,
                [](const LauncherMessage& each) { return each.json()["code"] == kNotice; });
  return results;
}

/** Plays a pay or a login whose launcher is refused threads from the row's step on. A launcher
 *  that ends there leaves what it stored to its heir, which is not refused. */
void refuseFromAStep(Stage& stage, const RefusedStep& row, const std::filesystem::path& stepFile) {
  Services& services = stage.services();
  Player& player = stage.player();
  PlainGame game(stage);
  Launcher launcher(stage, game);
  launcher.awaitReady();
  const os::ProcessId first = launcher.process();
  const auto refuseHere = [&](Step step) {
    if (step != row.step) return;
    ASSERT_TRUE(
        os::replaceFile(stepFile, std::to_string(first) + " " + std::to_string(row.threads)));
  };
  const bool pay = row.road == std::string("pay");
  const int resultId = pay ? WICKET_PAY_RESULT : WICKET_LOGIN_RESULT;
  const auto answered = [&] { return !resultsOf(launcher, resultId).empty(); };
  const int loads = services.pageLoads("pay");

  refuseHere(Step::WindowOpens);
  if (pay) {
    launcher.request(WICKET_OPEN_PAY, {{"gameId", kGameId},
                                       {"appKey", kAppKey},
                                       {"uid", 7},
                                       {"accessKey", "key"},
                                       {"amount", 600},
                                       {"outTradeNo", "P"}});
  } else {
    launcher.request(
        WICKET_OPEN_LOGIN,
        {{"gameid", kGameId}, {"appkey", kAppKey}, {"zoneid", "7"}, {"merchantID", "42"}});
  }
  const char* window = pay ? "CPayDlg" : "CNativeLoginDlg";
  await("the window or the result", [&] { return player.find(window) || answered(); });
  refuseHere(Step::PageLoads);
  // A page that the refusals keep from loading is closed by the game, as a player would. The
  // login's window has no page.
  const bool loaded =
      (!pay || waitUntil([&] { return services.pageLoads("pay") > loads || answered(); }, 20s)) &&
      !answered();
  refuseHere(Step::PageAnswers);
  bool completed = false;
  if (loaded && row.completes && pay) {
    services.runInPage("pay", R"(payAction('{"code":2}'))");
    // The close comes after the answer on the page's one channel, so this waits only so that
    // the refusal from the close comes after the answer too. Refused earlier, the launcher may
    // have had no thread to post the event, which it then parks.
    if (row.step == Step::WindowCloses) awaitLauncherEvents(services, "pay.status.api");
  } else if (loaded && row.completes && !player.find("btn_cache_login")) {
    // After the first row's login, the window offers its account at once.
    player.click("btn_to_zm");
    player.type("editAccount", "player");
    player.type("editPwd", "demo1234");
    player.click("check_set_argee1");
  }
  completed = loaded && row.completes;
  refuseHere(Step::WindowCloses);
  if (pay && loaded) {
    services.runInPage("pay", "closeWindow()");
  } else if (completed) {
    player.click(player.find("btn_cache_login") ? "btn_cache_login" : "btn_zm_login");
  } else if (!answered()) {
    launcher.send(WICKET_CLOSE_DIALOGS);
  }
  await("the result", answered);
  launcher.quit();
  const std::vector<LauncherMessage> results = resultsOf(launcher, resultId);
  ASSERT_THAT(results, SizeIs(1)) << row;
  EXPECT_EQ(results[0].json()["code"], completed ? kDone : kCancelled) << row << ": " << results[0];
  if (pay) {
    EXPECT_EQ(results[0].json()["outTradeNo"], "P") << row;
  }
}

/** A road, whether its page completes, and the step from which it is refused threads. */
using RefusedRoad = std::tuple<const char*, bool, Step>;

class RefusedFromEachStep : public RefusedThreads,
                            public ::testing::WithParamInterface<RefusedRoad> {};

TEST_P(RefusedFromEachStep, WindowsResultIsTheOneTheGameGetsWhereverTheLauncherIsRefused) {
  const std::filesystem::path stepFile = stage.temp() / "thread_step";
  const auto [road, completes, step] = GetParam();
  // From the step, the next thread is refused, or one of the few after it: a telemetry post, a
  // line log, a request's exchange, a thread of the browser engine, which may end the launcher.
  std::vector<RefusedStep> rows;
  for (const int threads : {0, 1, 2, 4, 8, 16}) rows.push_back({road, step, threads, completes});
  for (const RefusedStep& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row));
    std::filesystem::remove(stepFile);
    GameRun run([&] {
      ::setenv("LD_PRELOAD", (buildFolder() / "sandbox/libgsk_thread_limit.so").c_str(), 1);
      if (const char* options = std::getenv("ASAN_OPTIONS")) {
        ::setenv("ASAN_OPTIONS", (std::string(options) + ":verify_asan_link_order=0").c_str(), 1);
      }
      ::setenv("GSK_SANDBOX_THREAD_STEP", stepFile.c_str(), 1);
      refuseFromAStep(stage, row, stepFile);
    });
    EXPECT_EQ(run.finish(), 0) << row << ": the game's exit code (128 and above: a signal)";
    EXPECT_TRUE(waitUntil([&] { return stage.descendants().empty(); }, 10s))
        << row << ": processes of the kit outlived the game";
    for (const os::ProcessId process : stage.descendants()) killProcess(process);
  }
}

std::string nameOf(const ::testing::TestParamInfo<RefusedRoad>& info) {
  constexpr const char* kSteps[] = {"WindowOpens", "PageLoads", "PageAnswers", "WindowCloses"};
  const auto [road, completes, step] = info.param;
  return std::string(road) + (completes ? "Completed" : "LeftOpen") + "From" +
         kSteps[static_cast<int>(step)];
}

INSTANTIATE_TEST_SUITE_P(PayAndLogin, RefusedFromEachStep,
                         ::testing::Combine(::testing::Values("pay", "login"), ::testing::Bool(),
                                            ::testing::Values(Step::WindowOpens, Step::PageLoads,
                                                              Step::PageAnswers,
                                                              Step::WindowCloses)),
                         nameOf);

/** N7CoreUI, which starts the same UI thread: its start fails at the call, or later, and every
 *  later call says so. */
void startTheConsentLibrary(Stage& stage, const Limit& limit) {
  PlainGame game(stage);
  // Its header and the bridge's name the functions alike, so they are taken by name.
  const os::Library coreUi = stage.load("N7CoreUI");
  coreUi.find<bool(const char*)>("N7CoreUISdkSetUserDataPath")(stage.userData().c_str());
  const auto init = coreUi.find<int(void*)>("N7CoreUISdkInitLibrary");
  const int started = init(game.handle());
  if (started != -1) {
    EXPECT_EQ(started, 2) << limit;
    await("the start's failure", [&] { return init(game.handle()) == -1; });
  }
  EXPECT_EQ(init(game.handle()), -1) << limit;
}

TEST_F(RefusedThreads, AccountLibraryFailsItsStartOrAnswersItsLoginOnce) {
  if (*GSK_SANITIZE) {
    GTEST_SKIP() << "a sanitizer changes which of the game's threads each limit refuses, and its "
                    "leak check counts the application that a refused start keeps on purpose";
  }
  // Each refused at another step: the UI thread, at the call; then on it, after the start call
  // has returned, Qt's X connection, the graphics driver's and then D-Bus, D-Bus, the network's
  // bearer thread and Qt's thread pool; and once it runs, the game window's watch and the
  // request's own thread, after which the login is answered.
  const Limit limits[] = {
      {"account", 0, kAny},  {"account", 1, kAny},  {"account", 2, kAny},  {"account", 5, kAny},
      {"account", 8, kAny},  {"account", 9, kAny},  {"account", 11, kAny}, {"account", 13, kAny},
      {"account", 14, kAny}, {"N7CoreUI", 0, kAny}, {"N7CoreUI", 1, kAny}, {"N7CoreUI", 9, kAny},
  };
  for (const Limit& limit : limits) {
    playLimited(limit, [&] {
      if (limit.road == std::string("N7CoreUI")) return startTheConsentLibrary(stage, limit);
      logInThroughTheAccountLibrary(stage, limit);
    });
  }
}

TEST_F(RefusedThreads, EachBridgeCallIsAnsweredOrRefusedOnceAndNothingOutlivesTheGame) {
  // Each refused at another step: in the game the window's watch, the send worker, the receive
  // thread or the host's supervisor; in the host the watch of the game, the overlay's start, its
  // channel's threads, Qt's pool, the font server and the web engine's threads.
  std::vector<Limit> limits = {
      {"bridge", 0, kAny},  {"bridge", 1, kAny},  {"bridge", 2, kAny},
      {"bridge", 3, kAny},  {"bridge", kAny, 0},  {"bridge", kAny, 5, kStalls},
      {"bridge", kAny, 12}, {"bridge", kAny, 13}, {"bridge", kAny, 16},
      {"bridge", kAny, 20}, {"bridge", kAny, 8},  {"bridge", kAny, 9},
      {"bridge", kAny, 10},
  };
  // Refused its second worker, the font server's pool ended the host; the web engine races it for
  // those threads, so that the pool meets the refusal in anything from a tenth to nine tenths of
  // the starts.
  limits.insert(limits.end(), 20, {"bridge", kAny, 14});
  for (const Limit& limit : limits) {
    playLimited(limit, [&] { openABulletinThroughTheBridge(stage, limit); });
  }
}

}  // namespace
}  // namespace gsk::test
