#include <fmt/chrono.h>

#include <csignal>
#include <cstring>

#include "common/base/text.h"
#include "launcher/ipc/user_data_table.h"
#include "platform/os/files.h"
#include "platform/os/named_lock.h"
#include "platform/os/shared_memory.h"
#include "sandbox/stage/launcher.h"
#include "tests/support/environment_churn.h"
#include "tests/support/environment_witness.h"
#include "tests/support/sanitizer_reports.h"
#include "tests/support/staged_test.h"
#include "tests/support/standard_streams.h"

namespace gsk::test {
namespace {

using namespace ::testing;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr char kPaySlot[] = "PB_MSG_PLATFORM_SDK_OPEN_PAY1001";
constexpr char kLoginTypeEvent[] = "platform_exe_init.get_Login_type.api";
constexpr int kInit = 517;
constexpr int kQuit = 529;

using WicketTest = StagedTest;

std::string launchBlock() {
  return "TxSHM_WKT_PROCESSID_" + std::to_string(os::currentProcessId());
}

/** The block's head is two 32-bit words, the second the request's length. */
std::string launchRequestIn(std::string_view block) {
  constexpr size_t kHead = 8;
  uint32_t length = 0;
  if (block.size() < kHead) return "a block too short";
  std::memcpy(&length, block.data() + sizeof length, sizeof length);
  return std::string(block.substr(kHead, length));
}

ipc::CUserSharedDataManager pendingRequests() {
  ipc::CUserSharedDataManager data;
  data.AttachGroup("GROUP_" + std::to_string(os::currentProcessId()), os::kForever);
  return data;
}

/** Leaves a result in a slot as a launcher does, holding the slot's claim while it writes, so that
 *  a launcher's replay, which holds it from its read to its delete, sees the slot before or after.
 */
void store(const std::string& slot, const std::string& text) {
  const std::string group = "GROUP_" + std::to_string(os::currentProcessId());
  const os::NamedLock claim(group + "@" + slot, os::kForever);
  pendingRequests().SetUserData(slot, text);
}

std::vector<fs::path> filesIn(const fs::path& folder) {
  return {fs::directory_iterator(folder), fs::directory_iterator()};
}

TEST_F(WicketTest, StartsStopsAndStartsAgainLeavingNothingBehind) {
  os::replaceFile(stage.kit() / "TavGameSDK.ini", "[CONFIG]\r\nCreateLogFile=1\r\n");
  play([&] {
    PlainGame game(stage);
    const os::Library wicket = stage.load("Wicket");
    const auto send = GSK_ENTRY(wicket, Wicket_Send);
    EXPECT_EQ(send(WICKET_LOGOUT, nullptr), WICKET_NOT_STARTED);

    Launcher launcher(stage, game, {{"hwnd", "wrong type"}, {"exclusive_mode", {1}}},
                      R"({"gameId":7})");
    EXPECT_EQ(GSK_ENTRY(wicket, Wicket_Start)("", "", nullptr), WICKET_ALREADY_STARTED);
    EXPECT_EQ(send(WICKET_LOGOUT, std::string(2583, 'x').c_str()), WICKET_BAD_ARGUMENT);
    // Held until the greeting. Each init message has the login type fetched once more.
    launcher.send(kInit, R"({"gameid":"unlisted"})" + std::string(2582 - 21, ' '));
    launcher.awaitReady(2);
    EXPECT_THAT(launcher.received(WICKET_GREETING), ElementsAre(LauncherMessage{4, 516, ""}));
    launcher.stop();
    const auto noLauncher = [&] { return stage.processes("Castellan").empty(); };
    await("no launcher", noLauncher);
    EXPECT_THAT(launcherEvents(services, "CMainDlg.sdk_is_dead.api"), IsEmpty());
    EXPECT_THAT(filesIn(os::privateRuntimeFolder().value()), IsEmpty());

    Launcher(stage, game).stop();
    await("one that never greeted to end", noLauncher, std::chrono::seconds(15));
    Launcher(stage, game).next(WICKET_GREETING);
  });
  EXPECT_EQ(launcherEvents(services, kLoginTypeEvent).at(0).kvs["game_id"], "7");

  const fs::path log = filesIn(stage.kit() / "TavSDKLog").at(0);
  EXPECT_THAT(log.filename(), MatchesRegex("Castellan_20[0-9]{2}_[1-9][0-9]?_[1-9][0-9]?.log"));
  EXPECT_THAT(
      *os::readFile(log),
      ContainsRegex(
          R"(:[0-9]{2}\.[ 0-9]{3} \[Castellan.cpp<[0-9]+>wWinMain\] : 打开Castellan.exe:)"));
}

// The link's thread tells the launcher to quit after Wicket_Stop has returned, so a game that exits
// at once ends beside it.
TEST_F(WicketTest, GameThatExitsRightAfterTheStopEndsCleanlyAndSoDoesItsLauncher) {
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    play([&] {
      PlainGame game(stage);
      Launcher launcher(stage, game);
      launcher.awaitReady();
      launcher.stop();
    });
    await("no launcher", [&] { return stage.processes("Castellan").empty(); });
  }
}

TEST_F(WicketTest, StartsAndLeavesACrashDumpWhenAnotherUserHasTakenItsTemporaryName) {
  strandWithoutRuntimeFolder(stage);
  play([&] {
    PlainGame game(stage);
    Launcher launcher(stage, game);
    EXPECT_EQ(launcher.next(WICKET_GREETING), (LauncherMessage{4, 516, ""}));
    launcher.awaitReady();
    crashOnPurpose(launcher.process(), SIGSEGV);
    const SeenRequest upload = services.awaitRequests("/sandbox-dumps/.*").at(0);
    EXPECT_THAT(upload.body, StartsWith("signal 11\n"));
    EXPECT_EQ(upload.status, 200);
    launcher.awaitReady(2);
    launcher.quit();
  });
  EXPECT_TRUE(fs::is_empty(stage.temp() / ("gsk-" + std::to_string(::geteuid()))));
}

TEST_F(WicketTest, GameWithoutStandardStreamsFindsNoFileOfTheKitThereNorDoesTheLauncher) {
  play([&] {
    PlainGame game(stage);
    std::optional<WithoutStandardStreams> closed(std::in_place);
    Launcher launcher(stage, game);
    launcher.awaitReady();
    const auto gameStreams = standardStreamsOf(os::currentProcessId());
    const auto launcherStreams = standardStreamsOf(launcher.process());
    const auto block = os::SharedMemory::openExisting(launchBlock());
    const std::string request = block ? launchRequestIn(block->view()) : "no block";
    closed.reset();

    EXPECT_THAT(gameStreams, Each(fs::path("/dev/null")));
    EXPECT_THAT(launcherStreams, Each(fs::path("/dev/null")));
    EXPECT_EQ(request, kLaunchJson);
    launcher.quit();
  });
}

TEST_F(WicketTest, HotConfigurationGivesTheLoginTypeOfTheFirstMatch) {
  const std::pair<Scripted, const char*> cases[] = {
      {{.status = 404, .body = R"({"nativeLoginType":[5,{"gameId":"10011","loginType":3},
                    {"gameId":1001,"loginType":2},{"gameId":"1001","loginType":4}]})"},
       R"({"result":true,"type":2})"},
      {{.body = R"({"nativeLoginType":"none"})"}, R"({"result":true,"type":1})"},
      {{.body = "not JSON"}, R"({"result":false})"},
      {{.action = Scripted::Action::Drop}, R"({"result":false})"}};
  play([&] {
    PlainGame game(stage);
    std::optional<Launcher> launcher;
    size_t count = 0;
    for (const auto& [answer, extra] : cases) {
      services.script(kHotConfigPath, answer);
      launcher ? launcher->send(kInit, R"({"gameid":"1001"})")
               : void(launcher.emplace(stage, game));
      EXPECT_EQ(awaitLauncherEvents(services, kLoginTypeEvent, ++count).back().extra.dump(), extra);
    }
    await("the line logs", [&] { return launcherLineLogs(services).size() >= 3; });
    launcher->quit();
  });
  EXPECT_THAT(launcherLineLogs(services), UnorderedElementsAre("GetConfigInfoSync: RequestSuccess",
                                                               "GetConfigInfoSync: RequestSuccess",
                                                               "GetConfigInfoSync: RequestFailed"));
  EXPECT_FALSE(fs::exists(stage.kit() / "TavSDKLog"));
}

TEST_F(WicketTest, LauncherEndsWhenTheGameIsKilled) {
  GameRun run([&] {
    PlainGame game(stage);
    const Launcher launcher(stage, game);
    await("the end", [] { return false; });
  });
  awaitLauncherEvents(services, kLoginTypeEvent);
  run.process().kill();
  await("no launcher", [&] { return stage.processes("Castellan").empty(); });
  EXPECT_THAT(launcherEvents(services, "CMainDlg.sdk_is_dead.api"), SizeIs(1));
}

/** Kills the launcher and returns once its heir has sent the stored pay result. With the stage's
 *  setting pause_after_stored_result_ms, the heir then holds its event loop for that long. */
void leaveAHeirThatSentAStoredResult(Launcher& launcher) {
  launcher.awaitReady();
  launcher.kill();
  store(kPaySlot, R"({"code":0})");
  // For a heir that took its first init message before the result was there.
  launcher.send(kInit, R"({"gameid":"1001"})");
  launcher.next(WICKET_PAY_RESULT);
}

TEST_F(WicketTest, LauncherEndsWithinASecondOfItsGameWhileItsEventLoopIsHeld) {
  // The heir sends the stored result, and then holds its event loop for a minute.
  stage.set("tests", "pause_after_stored_result_ms", "60000");
  const fs::path holding = stage.temp() / "holding";
  GameRun run([&] {
    PlainGame game(stage);
    Launcher launcher(stage, game);
    leaveAHeirThatSentAStoredResult(launcher);
    os::replaceFile(holding, "");
    await("the end", [] { return false; });
  });
  await("a launcher holding its loop", [&] { return fs::exists(holding); });
  run.process().kill();
  const auto killed = std::chrono::steady_clock::now();
  ASSERT_TRUE(waitUntil([&] { return stage.processes("Castellan").empty(); }, 2s));
  std::cout << "the launcher ended "
            << std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count()
            << " s after its game\n";
}

TEST_F(WicketTest, LauncherEndsWithinItsEndBoundOfAQuitWhileItsEventLoopIsHeld) {
  // The heir sends the stored result and then holds its event loop for a minute, as the end of a
  // window that waits for a thread that the browser engine was refused holds it for good.
  stage.set("tests", "pause_after_stored_result_ms", "60000");
  play([&] {
    PlainGame game(stage);
    Launcher launcher(stage, game);
    leaveAHeirThatSentAStoredResult(launcher);
    const os::ProcessId held = launcher.process();
    const auto quit = std::chrono::steady_clock::now();
    launcher.send(kQuit);
    // The bound is 10 s; far below the minute.
    EXPECT_TRUE(waitUntil([&] { return !os::isProcessAlive(held); }, 20s));
    std::cout << "the launcher ended "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - quit).count()
              << " s after the quit\n";
  });
}

TEST_F(WicketTest, RestartedLauncherSendsEachStoredResultOnce) {
  play([&] {
    PlainGame game(stage);
    auto earlierGame = pendingRequests();
    earlierGame.SetUserData(kPaySlot, "of an earlier game with this process id");
    Launcher launcher(stage, game);
    launcher.awaitReady();
    launcher.kill();

    // Left as the dead launcher would have. Its heir sends them in reply to its first init message
    // or, if that came first, to the next.
    store(kPaySlot, R"({"code":0})");
    store("PB_MSG_PLATFORM_SDK_OPEN_ANTI_1001", "overtime");
    store("PB_MSG_PLATFORM_SDK_OPEN_USERINFO_1001", "user info");
    launcher.send(kInit, R"({"gameid":"1001"})");
    launcher.awaitReady(3);
    launcher.quit();
    EXPECT_THAT(launcher.received(521), ElementsAre(LauncherMessage{4, 521, R"({"code":0})"}));
    EXPECT_THAT(launcher.received(533), ElementsAre(LauncherMessage{4, 533, "overtime"}));
    EXPECT_EQ(launcher.next(537), (LauncherMessage{7, 537, "user info"}));

    launcher.send(WICKET_LOGOUT);
    launcher.awaitReady(4);
    EXPECT_THAT(launcher.received(WICKET_GREETING), SizeIs(3))
        << "a request after the end starts one";
  });
}

TEST_F(WicketTest, LauncherStartsAndComesBackWhileAGameThreadChangesTheEnvironment) {
  constexpr int kRuns = 8;
  // As often as libWicket starts one program again.
  constexpr int kLossesPerRun = 5;
  for (int run = 0; run < kRuns; ++run) {
    play([&] {
      PlainGame game(stage);
      auto churn = std::make_optional<EnvironmentChurn>();
      Launcher launcher(stage, game);
      launcher.awaitReady();
      for (int loss = 0; loss < kLossesPerRun; ++loss) {
        launcher.kill();
        launcher.awaitReady(loss + 2);
      }
      EXPECT_GT(churn->changes(), 0u);
      churn.reset();  // the quit waits for every other thread to rest
      launcher.quit();
      EXPECT_THAT(launcher.received(WICKET_GREETING), SizeIs(kLossesPerRun + 1));
    });
  }
}

TEST_F(WicketTest, EveryStartOfTheLauncherHasTheVariablesThatAGameThreadLeavesAlone) {
  // A new game each time, whose churn starts while its environment still moves to larger blocks.
  constexpr int kRuns = 20;
  constexpr int kStartsPerRun = 3;
  const EnvironmentWitness witness(stage, "Castellan");
  for (int run = 0; run < kRuns; ++run) {
    play([&] {
      PlainGame game(stage);
      const std::set<std::string> untouched = environmentEntries();
      const EnvironmentChurn churn(kChurnedVariables);
      Launcher launcher(stage, game);
      const size_t before = run * kStartsPerRun;
      for (int start = 1; start < kStartsPerRun; ++start) {
        witness.await(before + start);
        launcher.send(WICKET_LOGOUT);  // a request while there is no launcher starts one
      }
      const auto environments = witness.await(before + kStartsPerRun);
      for (const auto& environment : std::span(environments).subspan(before)) {
        EXPECT_EQ(lacking(untouched, environment), "");
      }
    });
  }
}

TEST_F(WicketTest, RestartedLauncherSendsTheStoredResultsBeforeItReopensAnAgreement) {
  play([&] {
    PlainGame game(stage);
    Launcher launcher(stage, game, {{"show_mouse_callback", true}});
    launcher.request(WICKET_OPEN_AGREEMENT, {{"gameid", kGameId}, {"type", 1}});
    EXPECT_EQ(launcher.next(WICKET_AGREEMENT_RESULT).json()["code"], 100);
    pendingRequests().SetUserData(kPaySlot, "paid");
    launcher.kill();
    EXPECT_EQ(launcher.next(WICKET_PAY_RESULT).text, "paid");
    EXPECT_EQ(launcher.next(WICKET_AGREEMENT_RESULT).json()["code"], 100);
    launcher.send(WICKET_CLOSE_DIALOGS);
    EXPECT_EQ(launcher.next(WICKET_AGREEMENT_RESULT).json()["code"], -1);
    launcher.quit();
    EXPECT_THAT(launcher.received(WICKET_PAY_RESULT), SizeIs(1));
    EXPECT_THAT(launcher.received(WICKET_AGREEMENT_RESULT), SizeIs(3));
  });
}

TEST_F(WicketTest, DuplicateRequestAndSecondInitLeaveTheOpenRequestsSlotAlone) {
  play([&] {
    PlainGame game(stage);
    Launcher launcher(stage, game, {{"show_mouse_callback", true}});
    const std::string page = services.http() + "/pages/welcome.html";
    launcher.send(WICKET_OPEN_USER_INFO, page);
    launcher.next(WICKET_USER_INFO_SHOW_MOUSE);
    launcher.send(WICKET_OPEN_USER_INFO, page + "?duplicate");
    launcher.send(kInit, R"({"gameid":"1001"})");
    launcher.awaitReady(2);
    EXPECT_EQ(pendingRequests().GetUserData("PB_MSG_PLATFORM_SDK_OPEN_USERINFO_1001"), page);

    launcher.quit();
    EXPECT_THAT(launcher.received(WICKET_USER_INFO_CLOSED),
                ElementsAre(LauncherMessage{7, 537, ""}));
    EXPECT_FALSE(pendingRequests().GetUserData("PB_MSG_PLATFORM_SDK_OPEN_USERINFO_1001"));
  });
}

TEST_F(WicketTest, EventsThatNoCollectorTookAreParkedAndPostedByTheNextStart) {
  const auto parked = [&] {
    const auto rows = runProgram({"sqlite3", "-cmd", ".timeout 5000", stage.kit() / "RUDiz.db",
                                  "select logvalue from FailedLog"});
    return split(rows.output, '\n');
  };
  // Refused at first, and then still under way when the launcher quits.
  services.script(kCollectorPath, {.action = Scripted::Action::Hold});
  services.script(kCollectorPath, {.status = 503, .times = 2});
  std::set<std::string> bodies;
  const auto noteBodies = [&] {
    for (const SeenRequest& post : services.requests(kCollectorPath)) bodies.insert(post.body);
    return bodies.size() == 4;
  };
  play([&] {
    PlainGame game(stage);
    Launcher launcher(stage, game);
    await("four records", noteBodies);
    launcher.quit();
  });
  ASSERT_TRUE(noteBodies());
  EXPECT_THAT(parked(), AllOf(SizeIs(4), Each(MatchesRegex("([0-9A-F]{32})+"))));

  services.release(kCollectorPath);
  const size_t before = services.requests(kCollectorPath).size();
  play([&] {
    PlainGame game(stage);
    Launcher launcher(stage, game);
    await("an empty table", [&] { return parked().empty(); });
    launcher.quit();
  });
  const auto posts = services.requests(kCollectorPath);
  for (const SeenRequest& post : std::span(posts).subspan(before)) bodies.erase(post.body);
  EXPECT_THAT(bodies, IsEmpty());
}

TEST_F(WicketTest, CrashLeavesADumpAnEventAndAnUpload) {
  play([&] {
    PlainGame game(stage);
    Launcher launcher(stage, game, {{"show_mouse_callback", true}});
    // With the browser engine running, which has designs of its own on signals.
    launcher.send(WICKET_OPEN_ANTI_ADDICTION_TIPS, services.http() + "/pages/welcome.html");
    services.awaitRequests("/pages/page.js");
    launcher.awaitReady();
    const os::ProcessId crashed = launcher.process();
    crashOnPurpose(crashed, SIGSEGV);

    const SeenRequest upload = services.awaitRequests("/sandbox-dumps/.*").at(0);
    const fs::path dump = filesIn(*os::privateTempFolder() / "TavGamePlatform").at(0);
    const std::string name = dump.filename();
    const LauncherEvent event =
        launcherEvents(services, "game_platform_exe.create_dump_file.api").at(0);
    const std::tm time = fmt::localtime(event.extra["ts"].get<int64_t>() / 1000);
    EXPECT_THAT(name, MatchesRegex(fmt::format("TavGamePlatform-v5.0.5-1001-{:%Y%m%d-%H%M%S}-{}-",
                                               time, crashed) +
                                   "[0-9]+-[0-9A-F]{32}.dmp"));
    EXPECT_THAT(upload.body, AllOf(StartsWith("signal 11\n"), HasSubstr("\nrip\t0x"),
                                   HasSubstr("[stack]"), ContainsRegex("backtrace\n.*Castellan")));
    EXPECT_EQ(upload.body, os::readFile(dump));
    EXPECT_EQ(upload.status, 200);
    EXPECT_EQ(upload.path,
              fmt::format("/sandbox-dumps/tool/kestrel/wicket_dmp/1001/64/{:%Y%m%d}/5.0.5/{}", time,
                          name));
    EXPECT_EQ(event.extra["filename"], dump.string());
    EXPECT_EQ(event.kvs["game_version"], "2.4.0");
    launcher.awaitReady(2);

    stage.set("keys", "dump_store_secret", "");
    ::kill(launcher.process(), SIGABRT);
    launcher.awaitReady(3);
    awaitLauncherEvents(services, event.id, 2);
    launcher.quit();
    await("no reporter", [&] { return stage.processes("Castellan").empty(); });
    EXPECT_THAT(services.requests("/sandbox-dumps/.*"), SizeIs(1));
  });
}

}  // namespace
}  // namespace gsk::test
