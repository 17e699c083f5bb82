#include <dlfcn.h>
#include <grp.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "launcher/ipc/node_table.h"
#include "launcher/ipc/receiver.h"
#include "platform/os/files.h"
#include "platform/os/process.h"
#include "sandbox/stage/launcher.h"
#include "tests/support/sanitizer_reports.h"
#include "tests/support/silent_display.h"
#include "tests/support/staged_test.h"

/** While set, each start of a launcher takes three seconds before its program runs, as a start
 *  can on a busy machine; the libWicket loaded here takes this function for the C library's. */
std::atomic<bool> gSlowStarts = false;
std::atomic<int> gSlowStartsBegun = 0;

extern "C" __attribute__((visibility("default"))) int posix_spawn(
    pid_t* pid, const char* path, const posix_spawn_file_actions_t* actions,
    const posix_spawnattr_t* attributes, char* const argv[], char* const envp[]) {
  using Spawn = int (*)(pid_t*, const char*, const posix_spawn_file_actions_t*,
                        const posix_spawnattr_t*, char* const[], char* const[]);
  static const auto real = reinterpret_cast<Spawn>(::dlsym(RTLD_NEXT, "posix_spawn"));
  if (gSlowStarts && std::string_view(path).ends_with("/Castellan")) {
    ++gSlowStartsBegun;
    ::usleep(3'000'000);
  }
  return real(pid, path, actions, attributes, argv, envp);
}

namespace gsk::test {
namespace {

using namespace ::testing;

using namespace std::chrono_literals;
namespace fs = std::filesystem;

using LostLauncherTest = StagedTest;

constexpr int kCancelled = -2;
constexpr int kFailed = -1;

Json loginRequest() {
  return {{"gameid", kGameId}, {"appkey", kAppKey}, {"zoneid", "7"}, {"merchantID", "42"}};
}

Json payRequest(const std::string& order) {
  return {{"gameId", kGameId},  {"appKey", kAppKey}, {"uid", 7},
          {"accessKey", "key"}, {"amount", 600},     {"outTradeNo", order}};
}

TEST_F(LostLauncherTest, RequestSentAsTheLauncherIsKilledIsServedByItsHeir) {
  struct Case {
    int request;
    Json members;
    int result;
  };
  const Case cases[] = {{WICKET_OPEN_LOGIN, loginRequest(), WICKET_LOGIN_RESULT},
                        {WICKET_OPEN_PAY, payRequest("T1"), WICKET_PAY_RESULT},
                        {WICKET_OPEN_LOGIN, loginRequest(), WICKET_LOGIN_RESULT},
                        {WICKET_OPEN_PAY, payRequest("T2"), WICKET_PAY_RESULT}};
  play([&] {
    PlainGame game(stage);
    Launcher launcher(stage, game);
    launcher.awaitReady();
    size_t ready = 1;
    for (const Case& each : cases) {
      SCOPED_TRACE(each.members.dump());
      // Not waited for: the request leaves while the launcher dies.
      killProcess(launcher.process());
      launcher.request(each.request, each.members);
      launcher.send(WICKET_CLOSE_DIALOGS);
      EXPECT_EQ(launcher.next(each.result).json()["code"], kCancelled);
      launcher.awaitReady(++ready);
    }
    launcher.quit();
    EXPECT_THAT(launcher.received(WICKET_LOGIN_RESULT), SizeIs(2));
    EXPECT_THAT(launcher.received(WICKET_PAY_RESULT), SizeIs(2));
  });
}

/** The bytes of the next message that wait in the mailbox of the launcher's node, read through a
 *  copy of the launcher's socket. */
int waitingInMailbox(os::ProcessId launcher) {
  uint32_t address = 0;
  for (const ipc::NodeSlot& slot :
       ipc::CNodeDataManager::OpenReadOnly("GROUP_" + std::to_string(os::currentProcessId()))) {
    if (slot.process == launcher) address = slot.address;
  }
  const std::string mailbox = "/" + ipc::MailboxName(address) + ".mailbox";
  std::string inode;
  std::ifstream sockets("/proc/net/unix");
  for (std::string line; std::getline(sockets, line);) {
    // The fields: Num RefCount Protocol Flags Type St Inode Path.
    std::istringstream fields(line);
    std::string field[8];
    for (std::string& each : field) fields >> each;
    if (field[7].ends_with(mailbox)) inode = field[6];
  }
  if (address == 0 || inode.empty()) return 0;
  const os::Descriptor process(static_cast<int>(::syscall(SYS_pidfd_open, launcher, 0)));
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(launcher) + "/fd")) {
    std::error_code error;
    if (fs::read_symlink(entry.path(), error) != "socket:[" + inode + "]") continue;
    const os::Descriptor copy(static_cast<int>(
        ::syscall(SYS_pidfd_getfd, process.get(), std::stoi(entry.path().filename()), 0)));
    int bytes = 0;
    return copy && ::ioctl(copy.get(), FIONREAD, &bytes) == 0 ? bytes : 0;
  }
  return 0;
}

/** Whether each thread of the process has stopped. */
bool stopped(os::ProcessId process) {
  const fs::path tasks = "/proc/" + std::to_string(process) + "/task";
  return std::ranges::all_of(fs::directory_iterator(tasks), [](const fs::directory_entry& task) {
    const std::string stat = os::readFile(task.path() / "stat").value_or("");
    const size_t name = stat.rfind(')');
    return name != std::string::npos && stat.substr(name + 2, 1) == "T";
  });
}

struct Answered {
  int request;
  Json members;
  int result;
  /** Its end is a notice's close, which has no text. */
  bool notice = false;
};

/** Every request with an answer. */
std::vector<Answered> answeredRequests(const std::string& page) {
  return {{WICKET_OPEN_LOGIN, loginRequest(), WICKET_LOGIN_RESULT},
          {WICKET_OPEN_QR_LOGIN, loginRequest(), WICKET_QR_LOGIN_RESULT},
          {WICKET_OPEN_PAY, payRequest("T1"), WICKET_PAY_RESULT},
          {WICKET_OPEN_AGREEMENT, {{"gameid", kGameId}, {"type", 1}}, WICKET_AGREEMENT_RESULT},
          {WICKET_OPEN_CLOSE_ACCOUNT, {{"gameid", kGameId}}, WICKET_CLOSE_ACCOUNT_RESULT},
          {WICKET_OPEN_ANTI_ADDICTION_TIPS, page, WICKET_ANTI_ADDICTION_TIPS_CLOSED, true},
          {WICKET_OPEN_OVERTIME_TIPS, page, WICKET_OVERTIME_TIPS_CLOSED, true},
          {WICKET_OPEN_USER_INFO, page, WICKET_USER_INFO_CLOSED, true}};
}

void send(Launcher& launcher, const Answered& request) {
  request.members.is_string() ? launcher.send(request.request, request.members)
                              : launcher.request(request.request, request.members);
}

TEST_F(LostLauncherTest, RequestThatALauncherTookAndNeverServedGetsItsFailureOnceFromTheHeir) {
  for (const Answered& each : answeredRequests(services.http() + "/pages/welcome.html")) {
    SCOPED_TRACE(each.request);
    play([&] {
      PlainGame game(stage);
      Launcher launcher(stage, game);
      launcher.awaitReady();
      // Stopped, it takes the request into its mailbox and never reads it.
      const os::ProcessId taking = launcher.process();
      ::kill(taking, SIGSTOP);
      await("the launcher to stop", [&] { return stopped(taking); });
      send(launcher, each);
      await("the request in the mailbox", [&] { return waitingInMailbox(taking) > 0; });
      launcher.kill();
      const LauncherMessage answer = launcher.next(each.result);
      if (each.notice) {
        EXPECT_EQ(answer.text, "");
      } else {
        EXPECT_EQ(answer.json()["code"], kFailed);
        EXPECT_EQ(answer.json()["data"]["message"], "启动器无法启动");
        if (each.request == WICKET_OPEN_PAY) {
          EXPECT_EQ(answer.json()["outTradeNo"], "T1");
        }
      }
      launcher.awaitReady(2);
      launcher.quit();
      EXPECT_THAT(launcher.received(each.result), SizeIs(1));
    });
    // A request left unanswered holds its game for the whole wait, and the rows after it would
    // each do the same, past the test's time; the first says what hung.
    if (HasFailure()) break;
  }
}

TEST_F(LostLauncherTest, RequestSentAsTheLauncherCrashesIsAnsweredOnce) {
  // The crash handler writes its dump while the launcher is still alive and takes requests.
  for (const int signal : {SIGSEGV, SIGABRT}) {
    for (const bool pay : {true, false}) {
      SCOPED_TRACE(signal);
      SCOPED_TRACE(pay);
      play([&] {
        PlainGame game(stage);
        Launcher launcher(stage, game);
        launcher.awaitReady();
        size_t ready = 1;
        const int result = pay ? WICKET_PAY_RESULT : WICKET_LOGIN_RESULT;
        for (int round = 0; round < 2; ++round) {
          crashOnPurpose(launcher.process(), signal);
          pay ? launcher.request(WICKET_OPEN_PAY, payRequest("T" + std::to_string(round)))
              : launcher.request(WICKET_OPEN_LOGIN, loginRequest());
          // For a heir that was handed the request and opened its window.
          launcher.send(WICKET_CLOSE_DIALOGS);
          EXPECT_THAT(launcher.next(result).json()["code"], AnyOf(kFailed, kCancelled));
          launcher.awaitReady(++ready);
        }
        launcher.quit();
        EXPECT_THAT(launcher.received(result), SizeIs(2));
      });
    }
  }
}

TEST_F(LostLauncherTest, HeirSendsEveryStoredResultAndAnswersEachWindowThatWasOpen) {
  struct Case {
    Answered first;
    Answered second;
    /** The code that each gets in the end, after the game has had the windows closed. */
    int firstCode;
    int secondCode;
  };
  const std::vector<Answered> all = answeredRequests("");
  const Answered& login = all[0];
  const Answered& pay = all[2];
  const Answered& agreement = all[3];
  // The payment's stored result is sent at once; each window opens again in turn, and one that
  // the close of the windows comes before ends with its failure.
  const Case cases[] = {{pay, login, kCancelled, kCancelled},
                        {pay, agreement, kCancelled, kFailed},
                        {agreement, login, kFailed, kFailed}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.first.request);
    SCOPED_TRACE(each.second.request);
    play([&] {
      PlainGame game(stage);
      Launcher launcher(stage, game, {{"show_mouse_callback", true}});
      send(launcher, each.first);
      EXPECT_EQ(launcher.next(each.first.result).json()["code"], 100);
      // Served inside the first window.
      send(launcher, each.second);
      EXPECT_EQ(launcher.next(each.second.result).json()["code"], 100);
      launcher.kill();
      const bool payFirst = each.first.request == WICKET_OPEN_PAY;
      if (payFirst) {
        EXPECT_EQ(launcher.next(WICKET_PAY_RESULT).json()["code"], kCancelled);
      }
      const Answered& reopened = payFirst ? each.second : each.first;
      EXPECT_EQ(launcher.next(reopened.result).json()["code"], 100);
      launcher.send(WICKET_CLOSE_DIALOGS);
      if (!payFirst) {
        EXPECT_EQ(launcher.next(each.first.result).json()["code"], each.firstCode);
      }
      EXPECT_EQ(launcher.next(each.second.result).json()["code"], each.secondCode);
      launcher.quit();
      const auto results = [&](const Answered& request) {
        std::vector<LauncherMessage> results;
        for (const LauncherMessage& message : launcher.received(request.result)) {
          if (message.json()["code"] != 100) results.push_back(message);
        }
        return results;
      };
      EXPECT_THAT(results(each.first), SizeIs(1));
      EXPECT_THAT(results(each.second), SizeIs(1));
    });
  }
}

/** A request sent again while its window is open, which only brings that window forward. */
struct BroughtForward {
  const char* label;
  Answered first;
  /** The request sent again, with these members. */
  Json again;
  /** The notice that tells that the first request's window is open. */
  int shown;
  /** What the launcher's telemetry takes of the second: a line log, or else an event. */
  const char* lineLog;
  const char* event = nullptr;
  int loginType = 1;
};

std::vector<BroughtForward> broughtForward(const std::string& page) {
  const Json termsOfTheGame = {{"gameid", kGameId}, {"type", 2}};
  const std::vector<Answered> all = answeredRequests(page);
  const Answered& pay = all[2];
  return {
      {"NativeLogin", all[0], loginRequest(), WICKET_LOGIN_RESULT,
       "ShowLoginPanel: ReOpenNativeLoginDlg"},
      {"WebLogin", all[0], loginRequest(), WICKET_LOGIN_RESULT,
       "ShowLoginPanel: ReOpenShowLoginPanel", nullptr, 2},
      {"QrLogin", all[1], loginRequest(), WICKET_QR_LOGIN_RESULT,
       "ShowLoginPanel: ReOpenShowLoginPanel"},
      {"PayForAnotherOrder", pay, payRequest("T2"), WICKET_PAY_RESULT, nullptr, "pay.reshow.show"},
      {"PayForTheSameOrder", pay, payRequest("T1"), WICKET_PAY_RESULT, nullptr, "pay.reshow.show"},
      {"Agreement", all[3], all[3].members, WICKET_AGREEMENT_RESULT,
       "OpenAgreementDlg: ReOOpenAgreementDlg"},
      {"TermsOfTheGame",
       {WICKET_OPEN_AGREEMENT, termsOfTheGame, WICKET_GAME_AGREEMENT_RESULT},
       termsOfTheGame,
       WICKET_GAME_AGREEMENT_RESULT,
       "OpenAgreementDlg: ReOOpenAgreementDlg"},
      {"CloseAccount", all[4], all[4].members, WICKET_CLOSE_ACCOUNT_RESULT, nullptr,
       "qrlogin.reopen_close_account.api"},
      {"PlayTimeNotice", all[5], page + "?again", WICKET_ANTI_ADDICTION_SHOW_MOUSE,
       "OpenAntiAddictionDlg: ReOpenAntiAddictionDlg"},
      {"TimeIsUpNotice", all[6], page + "?again", WICKET_ANTI_ADDICTION_SHOW_MOUSE,
       "OpenAntiAddictionDlg: ReOpenAntiAddictionDlg"},
      {"UserInfo", all[7], page + "?again", WICKET_USER_INFO_SHOW_MOUSE,
       "OpenGetUserInfoDlg: ReOpenGetUserInfoDlg"},
  };
}

// The first request keeps its one answer through the launcher's death: its stored result, its
// window opened again, or its failure. The second never gets one, at the heir's replay or later.
TEST_F(LostLauncherTest, RequestThatOnlyBroughtItsWindowForwardGetsNoReplyEver) {
  for (const BroughtForward& each : broughtForward(services.http() + "/pages/welcome.html")) {
    SCOPED_TRACE(each.label);
    services.post("/sandbox/login-type", Json{{"type", each.loginType}}.dump());
    play([&] {
      PlainGame game(stage);
      Launcher launcher(stage, game, {{"show_mouse_callback", true}});
      launcher.awaitReady();
      send(launcher, each.first);
      launcher.next(each.shown);
      // Counted from here: an earlier row of the table left the same line or event.
      const auto broughtForward = [&] {
        return each.lineLog ? std::ranges::count(launcherLineLogs(services), each.lineLog)
                            : std::ssize(launcherEvents(services, each.event));
      };
      const auto before = broughtForward();
      send(launcher, {each.first.request, each.again, each.first.result});
      await("the window brought forward", [&] { return broughtForward() > before; });
      launcher.kill();
      launcher.awaitReady(2);
      launcher.send(WICKET_CLOSE_DIALOGS);
      launcher.quit();
      std::vector<LauncherMessage> answers;
      for (const LauncherMessage& message : launcher.received(each.first.result)) {
        if (message.json()["code"] != 100) answers.push_back(message);
      }
      EXPECT_THAT(answers, SizeIs(1));
    });
  }
  services.post("/sandbox/login-type", R"({"type":1})");
}

TEST_F(LostLauncherTest, StartIsRefusedWhereNoDisplayIsNamed) {
  for (const char* display : {static_cast<const char*>(nullptr), ""}) {
    play([&] {
      display ? ::setenv("DISPLAY", display, 1) : ::unsetenv("DISPLAY");
      const os::Library wicket = stage.load("Wicket");
      EXPECT_EQ(GSK_ENTRY(wicket, Wicket_Start)(kLaunchJson, "{}", nullptr), WICKET_FAILED);
      EXPECT_EQ(GSK_ENTRY(wicket, Wicket_Send)(WICKET_OPEN_LOGIN, "{}"), WICKET_NOT_STARTED);
      EXPECT_THAT(stage.processes("Castellan"), IsEmpty());
    });
  }
}

TEST_F(LostLauncherTest, HeldRequestsFailOnceWhereNoLauncherGreetsAndLaterOnesAreRefused) {
  play([&] {
    PlainGame game(stage);
    // A display that nobody serves: every launcher ends before its greeting.
    ::setenv("DISPLAY", ":97", 1);
    Launcher launcher(stage, game);
    launcher.request(WICKET_OPEN_LOGIN, loginRequest());
    launcher.request(WICKET_OPEN_PAY, payRequest("T"));
    launcher.send(WICKET_OPEN_USER_INFO, services.http() + "/pages/welcome.html");
    launcher.send(WICKET_LOGOUT);

    const Json login = launcher.next(WICKET_LOGIN_RESULT).json();
    EXPECT_EQ(login["code"], kFailed);
    const Json pay = launcher.next(WICKET_PAY_RESULT).json();
    EXPECT_EQ(pay["code"], kFailed);
    EXPECT_EQ(pay["outTradeNo"], "T");
    EXPECT_EQ(launcher.next(WICKET_USER_INFO_CLOSED), (LauncherMessage{7, 537, ""}));

    EXPECT_EQ(launcher.offer(WICKET_OPEN_LOGIN, loginRequest().dump()), WICKET_FAILED);
    // The launcher that the refused call tries ends before its greeting too.
    await("no launcher", [&] { return stage.processes("Castellan").empty(); });
    EXPECT_EQ(launcher.offer(WICKET_OPEN_PAY, payRequest("U").dump()), WICKET_FAILED);
    await("no launcher", [&] { return stage.processes("Castellan").empty(); });
    EXPECT_THAT(launcher.received(WICKET_LOGIN_RESULT), SizeIs(1));
    EXPECT_THAT(launcher.received(WICKET_PAY_RESULT), SizeIs(1));
    EXPECT_THAT(launcher.received(WICKET_USER_INFO_CLOSED), SizeIs(1));
    launcher.stop();
  });
}

using Clock = std::chrono::steady_clock;

/** The bound of the display, and time for the failures to reach the game. */
constexpr auto kDisplayGivenUp = 10s + 5s;

/** After one launcher that waited out its display's bound, the held requests fail at once, and a
 *  later request tries one more launcher, which waits as long. */
TEST_F(LostLauncherTest, HeldRequestsFailWhenOneLauncherHasWaitedOutItsDisplaysBound) {
  const SilentDisplay silent;
  play([&] {
    PlainGame game(stage);
    ::setenv("DISPLAY", silent.name().c_str(), 1);
    const Clock::time_point started = Clock::now();
    Launcher launcher(stage, game);
    launcher.request(WICKET_OPEN_LOGIN, loginRequest());
    launcher.request(WICKET_OPEN_PAY, payRequest("T"));
    EXPECT_EQ(launcher.next(WICKET_LOGIN_RESULT).json()["code"], kFailed);
    const Json pay = launcher.next(WICKET_PAY_RESULT).json();
    EXPECT_EQ(pay["code"], kFailed);
    EXPECT_EQ(pay["outTradeNo"], "T");
    EXPECT_LT(Clock::now() - started, kDisplayGivenUp);

    EXPECT_EQ(launcher.offer(WICKET_OPEN_LOGIN, loginRequest().dump()), WICKET_FAILED);
    await("one more launcher", [&] { return !stage.processes("Castellan").empty(); });
    await("its end", [&] { return stage.processes("Castellan").empty(); });
    EXPECT_THAT(launcher.received(WICKET_LOGIN_RESULT), SizeIs(1));
    EXPECT_THAT(launcher.received(WICKET_PAY_RESULT), SizeIs(1));
    launcher.stop();
  });
}

/** A launcher held before its greeting where no bound of its own reaches: here one that never
 *  greets at all. */
TEST_F(LostLauncherTest, LauncherThatDoesNotGreetWithinTheBoundIsEndedAndItsRequestsFail) {
  const fs::path started = stage.temp() / "silent_launcher";
  fs::remove(stage.kit() / "Castellan");
  os::replaceFile(stage.kit() / "Castellan",
                  "#!/bin/sh\necho $$ >> '" + started.string() + "'\nexec sleep 600\n");
  fs::permissions(stage.kit() / "Castellan", fs::perms::owner_all);
  play([&] {
    PlainGame game(stage);
    const Clock::time_point start = Clock::now();
    Launcher launcher(stage, game);
    launcher.request(WICKET_OPEN_LOGIN, loginRequest());
    const Json login = launcher.next(WICKET_LOGIN_RESULT).json();
    const auto waited = Clock::now() - start;
    EXPECT_EQ(login["code"], kFailed);
    EXPECT_GE(waited, std::chrono::seconds(WICKET_GREETING_BOUND_SECONDS));
    EXPECT_LT(waited, std::chrono::seconds(WICKET_GREETING_BOUND_SECONDS) + 3s);
    // It was tried once, and is gone.
    const std::string pids = os::readFile(started).value_or("");
    ASSERT_EQ(std::ranges::count(pids, '\n'), 1) << pids;
    EXPECT_FALSE(os::isProcessAlive(std::stoi(pids)));
    launcher.stop();
  });
}

TEST_F(LostLauncherTest, NoticeCloseReplayedForAnEarlierRequestLeavesANewNoticeOpen) {
  struct Case {
    int request;
    int shown;
    int closed;
  };
  const Case cases[] = {
      {WICKET_OPEN_OVERTIME_TIPS, WICKET_ANTI_ADDICTION_SHOW_MOUSE, WICKET_OVERTIME_TIPS_CLOSED},
      {WICKET_OPEN_USER_INFO, WICKET_USER_INFO_SHOW_MOUSE, WICKET_USER_INFO_CLOSED}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.request);
    // Each launcher that sends a stored close then waits, until it is killed, before deleting it.
    stage.set("tests", "pause_after_stored_result_ms", "60000");
    play([&] {
      PlainGame game(stage);
      Launcher launcher(stage, game, {{"show_mouse_callback", true}});
      const std::string page = services.http() + "/pages/welcome.html";
      launcher.send(each.request, page);
      launcher.next(each.shown);
      launcher.kill();
      launcher.next(each.closed);
      stage.set("tests", "pause_after_stored_result_ms", "0");
      launcher.kill();
      // The next heir sends the old close again before it opens the new notice.
      launcher.send(each.request, page + "?again");
      launcher.next(each.shown);
      EXPECT_THAT(launcher.received(each.closed), SizeIs(1));
      launcher.quit();
      EXPECT_THAT(launcher.received(each.closed), SizeIs(2));
    });
  }
}

/** The folders of the stage that become the user's: the stage itself and its runtime folder. */
std::vector<fs::path> stageFolders(const Stage& stage) {
  return {stage.kit().parent_path(), fs::path(std::getenv("XDG_RUNTIME_DIR"))};
}

/** Makes this process, a game's, one of a user of its own whose processes and threads are at most
 *  `limit`: a real limit, which a superuser would not meet. The stage becomes that user's. */
void becomeUserWithLimit(const Stage& stage, rlim_t limit) {
  constexpr uid_t kNobody = 65534;
  for (const fs::path& folder : stageFolders(stage)) {
    if (::chown(folder.c_str(), kNobody, kNobody) != 0) throw StepFailure("chown");
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0) throw StepFailure("chown");
    }
  }
  const rlimit processes{limit, limit};
  if (::setrlimit(RLIMIT_NPROC, &processes) != 0 || ::setgroups(0, nullptr) != 0 ||
      ::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0) {
    throw StepFailure("cannot become the user nobody");
  }
}

/** Whether a user of its own can reach the folder, through folders of others. */
bool othersReach(const fs::path& folder) {
  for (fs::path at = folder; at != at.root_path(); at = at.parent_path()) {
    if ((fs::status(at).permissions() & fs::perms::others_exec) == fs::perms::none) return false;
  }
  return true;
}

TEST_F(LostLauncherTest, LauncherEndsWithinASecondOfItsGameUnderARealProcessLimit) {
  if (!os::isSuperuser()) GTEST_SKIP() << "needs to make a user of its own";
  for (const fs::path& folder : stageFolders(stage)) {
    if (!othersReach(folder.parent_path())) {
      GTEST_SKIP() << "another user cannot reach " << folder << " to play the game";
    }
  }
  // Around 13 the launcher that has had its first threads gets stuck on its way out.
  for (const rlim_t limit : {12, 13, 14, 16, 25, 70}) {
    SCOPED_TRACE(limit);
    const fs::path serving = stage.temp() / "serving";
    fs::remove(serving);
    GameRun run([&] {
      becomeUserWithLimit(stage, limit);
      PlainGame game(stage);
      const os::Library wicket = stage.load("Wicket");
      const Json init = {{"gameid", kGameId}, {"hwnd", game.window()}};
      if (GSK_ENTRY(wicket, Wicket_Start)(kLaunchJson, init.dump().c_str(), nullptr) == WICKET_OK) {
        Json login = loginRequest();
        login["hwnd"] = game.window();
        GSK_ENTRY(wicket, Wicket_Send)(WICKET_OPEN_LOGIN, login.dump().c_str());
        // Bounded: under the lowest limits no window opens.
        waitUntil([&] { return stage.player().find("CNativeLoginDlg").has_value(); }, 5s);
      }
      os::replaceFile(serving, "");
      await("the end", [] { return false; });
    });
    await("the launcher at work", [&] { return fs::exists(serving); });
    run.process().kill();
    const auto killed = std::chrono::steady_clock::now();
    EXPECT_TRUE(waitUntil([&] { return stage.processes("Castellan").empty(); }, 2s));
    std::cout << "limit " << limit << ": no launcher "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count()
              << " s after its game\n";
    for (const os::ProcessId left : stage.processes("Castellan")) killProcess(left);
  }
}

// The brought-forward request's send is held from its return while the launcher dies: its note has
// come, so it is over, and the heir does not serve it again as new.
TEST_F(LostLauncherTest, LauncherThatDiesBetweenItsNoteAndTheSendsReturnLeavesOneAnswer) {
  const fs::path hold = stage.temp() / "send_returns";
  stage.set("tests", "wicket_send_return_waits_for", hold.string());
  play([&] {
    PlainGame game(stage);
    Launcher launcher(stage, game, {{"show_mouse_callback", true}});
    launcher.awaitReady();
    os::replaceFile(hold, "");
    launcher.request(WICKET_OPEN_PAY, payRequest("T1"));
    launcher.next(WICKET_PAY_RESULT);
    await("the first send's return", [&] { return !fs::exists(hold); });
    const auto broughtForward = [&] { return launcherEvents(services, "pay.reshow.show").size(); };
    const size_t before = broughtForward();
    launcher.request(WICKET_OPEN_PAY, payRequest("T1"));
    await("the window brought forward", [&] { return broughtForward() > before; });
    launcher.kill();
    os::replaceFile(hold, "");
    launcher.awaitReady(2);
    // Any send given back to the heir returns at once from here.
    os::replaceFile(hold, "");
    launcher.send(WICKET_CLOSE_DIALOGS);
    launcher.quit();
    std::vector<LauncherMessage> answers;
    for (const LauncherMessage& message : launcher.received(WICKET_PAY_RESULT)) {
      if (message.json()["code"] != 100) answers.push_back(message);
    }
    EXPECT_THAT(answers, SizeIs(1));
  });
}

// A launcher starts on libWicket's own thread, and the game's calls wait for no start.
TEST_F(LostLauncherTest, SendDuringASlowStartOfTheLauncherReturnsAtOnce) {
  play([&] {
    PlainGame game(stage);
    gSlowStarts = true;
    Launcher launcher(stage, game);
    await("a launcher's start under way", [] { return gSlowStartsBegun > 0; });
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(launcher.offer(WICKET_OPEN_LOGIN, loginRequest().dump()), WICKET_OK);
    const auto held = std::chrono::steady_clock::now() - before;
    gSlowStarts = false;
    EXPECT_LT(held, 1s) << "Wicket_Send waited for the launcher's start";
    launcher.awaitReady();
    launcher.send(WICKET_CLOSE_DIALOGS);
    EXPECT_EQ(launcher.next(WICKET_LOGIN_RESULT).json()["code"], kCancelled);
    launcher.quit();
  });
}

}  // namespace
}  // namespace gsk::test
