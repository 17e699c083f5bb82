// Castellan against a bare node, where libWicket would hide what happens.

#include <fcntl.h>
#include <google/protobuf/message.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "common/base/text.h"
#include "launcher/ipc/launcher_exit.h"
#include "launcher/ipc/launcher_link.h"
#include "platform/os/files.h"
#include "sandbox/stage/launcher.h"
#include "tests/support/counted_lines.h"
#include "tests/support/guarded_display.h"
#include "tests/support/resetting_display.h"
#include "tests/support/silent_display.h"
#include "tests/support/staged_test.h"

namespace gsk::ipc {
namespace {

using namespace ::testing;
using namespace gsk::test;
using namespace std::chrono_literals;
using enum PBMessage::MsgID;

constexpr char kInit[] = R"({"gameid":"1001"})";
constexpr char kScrambleKey[] = "0102030405060708090a0b0c0d0e";

class CastellanTest : public StagedTest {
 protected:
  explicit CastellanTest(const StageOptions& options = {}) : StagedTest(options) {
    stage.set("keys", "link_scramble_key", kScrambleKey);
  }

  os::Process start() { return os::Process::spawn({.program = stage.kit() / "Castellan"}).value(); }

  /** Castellan under the kit's stand-in for a limit on processes: from `threads` on, each thread
   *  that it would start is refused. */
  os::Process startLimited(int threads, const os::Descriptor& errors) {
    const std::string limiter = (buildFolder() / "sandbox/libgsk_thread_limit.so").string();
    std::vector<std::string> environment = {"LD_PRELOAD=" + limiter,
                                            "GSK_SANDBOX_THREADS=" + std::to_string(threads)};
    // The address sanitizer's runtime wants to come first, and the stand-in now does.
    if (const char* options = std::getenv("ASAN_OPTIONS")) {
      environment.push_back("ASAN_OPTIONS=" + std::string(options) + ":verify_asan_link_order=0");
    }
    return os::Process::spawn({.program = stage.kit() / "Castellan",
                               .environment = environment,
                               .errors = &errors})
        .value();
  }

  static int exitCodeOf(os::Process& process) {
    await("the launcher's end", [&] { return !process.running(); });
    return process.exitCode().value_or(-1);
  }
};

struct GameNode {
  explicit GameNode(const NodeStartOptions& options = {.checkInterval = 50ms}) {
    node.Start(GroupName(os::currentProcessId()), 4, options);
  }

  /** Answers the next greeting and returns the process that sent it. */
  os::ProcessId link() {
    launcher = messages.next().sender;
    SendLinkMessage(node, {.id = launcher}, PB_MSG_PLATFORM_SDK_INIT, kInit);
    return node.FindNode(launcher).value();
  }

  NodeId launcher = 0;
  Inbox<LinkMessage> messages;
  /** The launcher's notes of its replay, which the game's end takes for itself. */
  Inbox<LinkMessage> replayNotes;
  CProcNode node{{.onMessage = [this](auto message, os::ProcessId) {
    LinkMessage read = ReadLinkMessage(message.get()).value();
    (read.id == PB_MSG_PLATFORM_EXE_REPLAYED ? replayNotes : messages).put(std::move(read));
  }}};
};

/** Sends a message to a node as any process of the user could: the frame is built and
 *  scrambled here, apart from the kit's code. */
void forge(const NodeSlot& to, const std::string& message, int copies = 1) {
  static constexpr char kForger[] = R"(
import os, random, socket, struct, sys
folder, mailbox, key, copies = sys.argv[1], sys.argv[2], bytes.fromhex(sys.argv[3]), int(sys.argv[4])
message = sys.stdin.buffer.read()
record = (struct.pack('<IiII', 0xF001, -1, 2864, len(message))
          + b'PBMessage.PBSMessageReq'.ljust(260, b'\0') + message.ljust(2600, b'\0')
          + bytes(11137))
kept = record.rstrip(b'\0')
pad = bytearray(random.randbytes(8 + random.randrange(8)))
pad[0], pad[-1] = len(pad), len(pad) // 2
body = bytes(b ^ key[i % len(key)] for i, b in enumerate(bytes(pad) + kept))
os.chdir(folder)
sender = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
for _ in range(copies):
    sender.sendto(struct.pack('<II', len(record), len(body)) + body, mailbox + '.mailbox')
)";
  const ProgramResult sent =
      runProgram({"python3", "-c", kForger, os::privateRuntimeFolder().value().string(),
                  MailboxName(to.address), kScrambleKey, std::to_string(copies)},
                 message);
  ASSERT_EQ(sent.exitCode, 0) << sent.output;
}

std::string encodeRequest(int id, NodeId sender) {
  return runProgram({"protoc", "-I", sourceFolder() / "launcher/proto",
                     "--encode=PBMessage.PBSMessageReq", "PBMessage.SimpleMsg.proto"},
                    "in_message { command: " + std::to_string(id) +
                        " sender_id: " + std::to_string(sender) + " } req_data_str: '{}'")
      .output;
}

/** Waits for the `nth` record of kind T (counting from 0) among those from the index `from` on,
 *  passing over records of other kinds. */
template <class T>
T nthOf(const Inbox<Record>& records, size_t from, size_t nth = 0) {
  std::optional<T> found;
  await("a record of the kind", [&] {
    const std::vector<Record> all = records.all();
    size_t count = 0;
    for (size_t at = from; at < all.size(); ++at) {
      if (!std::holds_alternative<T>(all[at]) || count++ < nth) continue;
      found = std::get<T>(all[at]);
      return true;
    }
    return false;
  });
  return *found;
}

TEST_F(CastellanTest, SendsHeartbeatsWhileItsWindowThreadIsBlockedAndQuitsWithZero) {
  services.script("/cg/api/client/can.pay", {.action = Scripted::Action::Hold});
  play([&] {
    Inbox<Record> records;
    const auto game = CMessageWndReceiver::open([&](const Record& r, auto) { records.put(r); });
    const NodeId self = game->address();
    CNodeDataManager table;
    table.AttachGroup(GroupName(os::currentProcessId()), os::kForever);
    table.RegisterNode({self, 4, os::currentProcessId(), self});
    game->run();
    os::Process castellan = start();

    const auto greeting = std::get<ProtobufFrame>(records.next());
    const NodeSlot slot = table.nodes().at(1);
    EXPECT_EQ(std::pair(slot.type, slot.process), std::pair(5u, castellan.id()));
    EXPECT_EQ(greeting.typeName, "PBMessage.PBSMessageReq");
    EXPECT_EQ(runProgram({"protoc", "--decode_raw"}, greeting.message).output,
              "1 {\n  2: 516\n  3: 1\n  4: " + std::to_string(slot.id) + "\n  5: 4\n}\n");

    const auto send = [&](int id) {
      game->SendScrambled(ProtobufFrame{greeting.typeName, encodeRequest(id, self)}, slot.address);
    };
    for (const int id : {519, 9999, 517, 520}) send(id);
    // The init message is also followed by the note of what the launcher replays, in any order.
    const auto request = nthOf<NodeRequestRecord>(records, 0);
    EXPECT_EQ(std::tuple(request.requester, request.target, request.process),
              std::tuple(slot.id, self, castellan.id()));

    await("the pay check", [&] { return !services.requests(".*can.pay").empty(); });
    const size_t seen = records.all().size();
    EXPECT_EQ(nthOf<NodeHeartbeatRecord>(records, seen, 1).sender, slot.id)
        << "the second heartbeat since";

    send(529);
    services.release("/cg/api/client/can.pay");
    EXPECT_EQ(exitCodeOf(castellan), 0);
    EXPECT_FALSE(table.find(slot.id)) << "a slot that is left behind gets it restarted";
  });
}

TEST_F(CastellanTest, ListensOnlyToTheProcessOfTheNodeThatAMessageNames) {
  os::replaceFile(stage.kit() / "TavGameSDK.ini", "[CONFIG]\r\nCreateLogFile=1\r\n");
  // As most users have it: without the kit's care, others could read the log.
  ::umask(022);
  play([&] {
    GameNode game;
    os::Process castellan = start();
    game.link();
    awaitLauncherEvents(services, "platform_exe_init.get_Login_type.api");
    const NodeSlot launcher = CNodeDataManager::OpenReadOnly(game.node.GetGroupName()).at(1);
    ASSERT_EQ(launcher.id, game.launcher);

    // A burst from a stranger leaves one line and its counts: one at its end and one a second.
    constexpr int kForged = 2000;
    for (const NodeId named : {NodeId{123456789}, game.node.GetNodeId()}) {
      forge(launcher, encodeRequest(PB_MSG_PLATFORM_SDK_INIT, named),
            named == game.node.GetNodeId() ? 1 : kForged);
      const std::string line = "dropped message 517 from process ";
      await("the line of the dropped message", [&] {
        const auto logs = std::filesystem::directory_iterator(stage.kit() / "TavSDKLog");
        return std::ranges::any_of(logs, [&](const auto& log) {
          const std::string text = os::readFile(log.path()).value_or("");
          return text.find(line) != text.npos &&
                 text.find("node " + std::to_string(named) + "\n") != text.npos;
        });
      });
    }

    const auto log = *std::filesystem::directory_iterator(stage.kit() / "TavSDKLog");
    Occurrences dropped;
    await("every forged message in the log", [&] {
      dropped = occurrencesIn(split(os::readFile(log).value_or(""), '\n'),
                              "dropped message 517 from process \\d+, which is not the process "
                              "of node 123456789");
      return dropped.all == kForged;
    });
    EXPECT_EQ(dropped.written, 1u);
    EXPECT_EQ(log.status().permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The game's own messages still count.
    SendLinkMessage(game.node, {.id = game.launcher}, PB_MSG_PLATFORM_SDK_INIT, kInit);
    awaitLauncherEvents(services, "platform_exe_init.get_Login_type.api", 2);
    SendLinkMessage(game.node, {.id = game.launcher}, PB_MSG_PLATFORM_SDK_QUIT, "");
    EXPECT_EQ(exitCodeOf(castellan), 0);
  });
  EXPECT_THAT(launcherEvents(services, "CMainDlg.sdk_is_dead.api"), IsEmpty());
}

TEST_F(CastellanTest, GivesUpAfterSixUnansweredGreetings) {
  play([&] {
    GameNode game;
    os::Process castellan = start();
    EXPECT_EQ(exitCodeOf(castellan), 0);
    EXPECT_THAT(game.messages.all(), AllOf(SizeIs(6), Each(Field(&LinkMessage::id, 516))));
  });
  EXPECT_THAT(launcherEvents(services, "CMainDlg.send_platform_exe_success.api"), SizeIs(6));
  EXPECT_THAT(launcherEvents(services, "CMainDlg.recv_platform_sdk_failed.api"), SizeIs(1));
}

TEST_F(CastellanTest, EndsWithOneWhenItCannotStartItsNodeAndWithZeroWhenItCannotFindItsRuntime) {
  stage.set("keys", "link_scramble_key", "00");
  os::Process unlinked = start();
  EXPECT_EQ(exitCodeOf(unlinked), 1);
  EXPECT_THAT(launcherEvents(services),
              ElementsAre(Field(&LauncherEvent::id, "CMainDlg.send_platform_exe_failed.api")));

  std::filesystem::remove_all(stage.kit() / "VeRuzArodezu");
  os::Process incomplete = start();
  EXPECT_EQ(player.await("qt_msgbox_label").text, stage.kit() / "VeRuzArodezu");
  player.click(".QPushButton");
  EXPECT_EQ(exitCodeOf(incomplete), 0);
  EXPECT_THAT(launcherEvents(services), SizeIs(1));
}

// The status tells a display that did not answer within its bound, after which the next launcher
// would wait as long, from one that nobody serves.
TEST_F(CastellanTest, EndsWithItsReasonAndItsLogLineWhenItCannotReachItsDisplay) {
  const SilentDisplay silent;
  const SilentDisplay halfway(SilentDisplay::Answer::FirstByte);
  const std::string number = std::to_string(silent.number());
  // Answered at once, and offering first an entry that the kit does not speak.
  const std::string cookie(16, 'k');
  writeAuthority(stage.home() / "guarded", {{.data = cookie}});
  const std::filesystem::path offered = stage.home() / "offered";
  writeAuthority(offered, {{.kind = "XDM-AUTHORIZATION-1", .data = cookie}, {.data = cookie}});
  const GuardedDisplay guarded(stage.home() / "guarded");
  const std::string answering = ":" + guarded.number();
  struct Display {
    std::string name;
    std::string said;
    ipc::LauncherExit exit = ipc::LauncherExit::Failed;
  };
  const auto silentOne = [](const std::string& display) {
    return Display{display, "the display " + display + " does not answer",
                   ipc::LauncherExit::DisplayUnanswered};
  };
  // Each gives up after the bound, so they run side by side.
  const Display displays[] = {
      {":4093", "cannot connect to the display :4093, which nothing serves"},
      silentOne(silent.name()),
      silentOne("unix/:" + number),
      silentOne("tcp/127.0.0.1:" + number),
      silentOne(halfway.name()),
      {"/tmp/.X11-unix/X" + number,
       "the display's name \"/tmp/.X11-unix/X" + number + "\" is not one that libxcb reads"},
      {answering, "the authority file's entry for the display " + answering +
                      " is of the kind XDM-AUTHORIZATION-1, which the kit does not speak"}};
  struct Run {
    std::string display;
    std::string said;
    ipc::LauncherExit exit;
    std::filesystem::path errors;
    os::Process castellan;
  };
  std::vector<Run> runs;
  for (const auto& [display, said, exit] : displays) {
    const std::filesystem::path errors =
        stage.temp() / ("castellan_errors_" + std::to_string(runs.size()) + ".log");
    const os::Descriptor log(::open(errors.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    std::vector<std::string> environment = {"DISPLAY=" + display};
    if (display == answering) environment.push_back("XAUTHORITY=" + offered.string());
    runs.push_back(
        {display, said, exit, errors,
         os::Process::spawn(
             {.program = stage.kit() / "Castellan", .environment = environment, .errors = &log})
             .value()});
  }
  for (Run& run : runs) {
    SCOPED_TRACE(run.display);
    EXPECT_EQ(exitCodeOf(run.castellan), static_cast<int>(run.exit));
    EXPECT_THAT(os::readFile(run.errors).value_or(""), HasSubstr(run.said + ": Castellan ends"));
  }
}

class CastellanOnAResettingDisplayTest : public CastellanTest {
 protected:
  CastellanOnAResettingDisplayTest() : CastellanTest({.screen = StageOptions::Screen::None}) {}
};

TEST_F(CastellanOnAResettingDisplayTest, StartsWhileTheServerResetsUnderIt) {
  constexpr size_t kStarts = 6;
  const ResettingDisplay display;
  play([&] {
    GameNode game;
    for (size_t run = 0; run < kStarts; ++run) {
      os::Process castellan = start();
      // One that Qt ended with an abort does not greet.
      await("a greeting", [&] { return game.messages.all().size() > run || !castellan.running(); });
      ASSERT_TRUE(castellan.running())
          << "start " << run << " ended with " << castellan.exitCode().value_or(-1);
      game.link();
      SendLinkMessage(game.node, {.id = game.launcher}, PB_MSG_PLATFORM_SDK_QUIT, "");
      EXPECT_EQ(exitCodeOf(castellan), 0);
    }
  });
}

TEST_F(CastellanTest, EndsAtOnceWithOneWhenItsNodeCannotStartItsThread) {
  // Castellan starts a few threads before its node's, and is refused each from the limit on.
  bool nodeRefused = false;
  for (int threads = 0; threads <= 12 && !nodeRefused; ++threads) {
    SCOPED_TRACE(threads);
    GameNode game;
    const std::filesystem::path errors = stage.temp() / ("errors_" + std::to_string(threads));
    const os::Descriptor log(::open(errors.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    os::Process castellan = startLimited(threads, log);
    await("the launcher's end or its greeting",
          [&] { return !castellan.running() || !game.messages.all().empty(); });
    const std::string text = os::readFile(errors).value_or("");
    nodeRefused = text.find("cannot start the thread of a node") != std::string::npos;
    if (nodeRefused) {
      EXPECT_EQ(exitCodeOf(castellan), 1);
      EXPECT_THAT(text, HasSubstr("cannot join the game's group: Castellan ends"));
    }
    castellan.kill();
  }
  EXPECT_TRUE(nodeRefused) << "no limit refused the node its thread";
}

TEST_F(CastellanTest, EndsAtOnceWhereItsGameEndedBeforeItRan) {
  const std::filesystem::path errors = stage.temp() / "orphan_errors";
  const std::filesystem::path adopter = stage.temp() / "orphan_adopter";
  const std::string program = (stage.kit() / "Castellan").string();
  // A game that ends as it starts the launcher: by the time this runs, another process has it.
  GameRun game([&] {
    const os::ProcessId gameProcess = os::currentProcessId();
    if (::fork() != 0) return;
    while (::getppid() == gameProcess) std::this_thread::sleep_for(1ms);
    os::replaceFile(adopter, std::to_string(::getppid()));
    ::dup2(::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
    ::execl(program.c_str(), program.c_str(), nullptr);
    ::_exit(127);
  });
  EXPECT_EQ(game.finish(), 0);
  await("the launcher's adoption", [&] { return std::filesystem::exists(adopter); });
  if (os::readFile(adopter) != "1") GTEST_SKIP() << "orphans here go to a process other than init";
  // Far below the 18 s of its six greetings, which nobody would answer.
  EXPECT_TRUE(waitUntil(
      [&] {
        return os::readFile(errors).value_or("").find("the game has ended; Castellan ends") !=
                   std::string::npos &&
               stage.processes("Castellan").empty();
      },
      8s))
      << os::readFile(errors).value_or("");
  EXPECT_THAT(launcherEvents(services, "CMainDlg.send_platform_exe_success.api"), IsEmpty());
}

TEST_F(CastellanTest, StartEndedByAnExceptionStopsTheNodeBeforeWhatItsThreadReads) {
  // Unwound without the destructor's stop, the members go in reverse order while the node's
  // thread still reads each message that comes; the address sanitizer sees a read of one gone.
  stage.set("tests", "fail_after_greeting", "1");
  GameNode game;
  std::atomic<bool> flooding = true;
  std::thread flood([&] {
    while (flooding) {
      SendLinkMessage(game.node, {.group = game.node.GetGroupName(), .type = 5},
                      PB_MSG_PLATFORM_SDK_SET_WINDOWS_MODE, "{}");
    }
  });
  for (int round = 0; round < 3; ++round) {
    os::Process castellan = start();
    EXPECT_EQ(exitCodeOf(castellan), 1);
  }
  flooding = false;
  flood.join();
}

TEST_F(CastellanTest, GreetsOnlyWithEveryThreadOfItsStartRunningAndThenServes) {
  // Refused each thread from the limit on: its own, and Qt's, which it would otherwise start only
  // once its loop runs and then wait for, greeted and serving nothing.
  const std::string login = R"({"gameid":"1001","appkey":"key","zoneid":"7","merchantID":"42"})";
  int served = 0;
  for (int threads = 0; threads <= 16; ++threads) {
    SCOPED_TRACE(threads);
    GameNode game;
    const std::filesystem::path errors = stage.temp() / ("errors_" + std::to_string(threads));
    const os::Descriptor log(::open(errors.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    os::Process castellan = startLimited(threads, log);
    await("the greeting or the end",
          [&] { return !castellan.running() || !game.messages.all().empty(); });
    if (!castellan.running()) {
      const std::string lines = os::readFile(errors).value_or("");
      EXPECT_THAT(lines, HasSubstr("Castellan ends"));
      EXPECT_EQ(
          exitCodeOf(castellan),
          static_cast<int>(lines.find("cannot start a thread: Castellan ends") != std::string::npos
                               ? ipc::LauncherExit::ThreadRefused
                               : ipc::LauncherExit::Failed));
      continue;
    }
    // Not through link(), which wants the launcher still up once it has the init message.
    game.launcher = game.messages.all().front().sender;
    SendLinkMessage(game.node, {.id = game.launcher}, PB_MSG_PLATFORM_SDK_INIT, kInit);
    SendLinkMessage(game.node, {.id = game.launcher}, PB_MSG_PLATFORM_SDK_OPEN_LOGIN, login);
    // Served: its window opens, or a thread that the login needs ends the launcher for its heir.
    const bool window = waitUntil(
        [&] { return player.find("CNativeLoginDlg").has_value() || !castellan.running(); }, 20s);
    EXPECT_TRUE(window) << "greeted and then served nothing";
    served += window && castellan.running();
    castellan.kill();
    castellan.wait();
  }
  EXPECT_GT(served, 0) << "no limit let the login window open";
}

TEST_F(CastellanTest, EndsAtOnceWithOneWhenItCannotServeARequestWhileAWindowIsOpen) {
  // The login window takes threads as it opens; a second init message then wants one more, to
  // fetch the login type, which the limit refuses. Closing the window would want threads too.
  const std::string login = R"({"gameid":"1001","appkey":"key","zoneid":"7","merchantID":"42"})";
  int refusedBesideAWindow = 0;
  for (int threads = 12; threads <= 30; ++threads) {
    SCOPED_TRACE(threads);
    GameNode game;
    const std::filesystem::path errors = stage.temp() / ("errors_" + std::to_string(threads));
    const os::Descriptor log(::open(errors.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    os::Process castellan = startLimited(threads, log);
    const auto said = [&](const std::string& line) {
      return os::readFile(errors).value_or("").find(line) != std::string::npos;
    };
    const auto windowOpen = [&] { return player.find("CNativeLoginDlg").has_value(); };
    await("the greeting or the end",
          [&] { return !castellan.running() || !game.messages.all().empty(); });
    if (castellan.running()) {
      game.link();
      SendLinkMessage(game.node, {.id = game.launcher}, PB_MSG_PLATFORM_SDK_OPEN_LOGIN, login);
      await("the login window or the end", [&] {
        return windowOpen() || !castellan.running() || said("cannot serve message 518");
      });
    }
    if (castellan.running() && windowOpen()) {
      const size_t notes = game.replayNotes.all().size();
      SendLinkMessage(game.node, {.id = game.launcher}, PB_MSG_PLATFORM_SDK_INIT, kInit);
      await("the second init served or refused", [&] {
        return game.replayNotes.all().size() > notes || said("cannot serve message 517");
      });
      if (said("cannot serve message 517")) {
        ++refusedBesideAWindow;
        EXPECT_EQ(exitCodeOf(castellan), 1);
        EXPECT_TRUE(said("; Castellan ends"));
      }
    }
    castellan.kill();
    castellan.wait();
  }
  EXPECT_GT(refusedBesideAWindow, 0) << "no limit refused the second init beside the window";
}

TEST_F(CastellanTest, RestartKeepsTheNodeIdAndOneThatCannotHappenFreesTheSlot) {
  play([&] {
    GameNode game({.restartLimit = 1, .checkInterval = 50ms});
    size_t links = 0;
    const auto linkAndKill = [&] {
      const os::ProcessId process = game.link();
      awaitLauncherEvents(services, "platform_exe_init.get_Login_type.api", ++links);
      os::Process::open(process).value().kill();
      await("the watch to let go", [&] { return !game.node.IsWatching(process); });
      return game.launcher;
    };
    const auto nodeCount = [&] {
      return CNodeDataManager::OpenReadOnly(game.node.GetGroupName()).size();
    };

    start();
    const NodeId first = linkAndKill();
    EXPECT_EQ(linkAndKill(), first);
    EXPECT_EQ(nodeCount(), 1u) << "after the limit";

    start();
    game.messages.await(3);
    std::filesystem::remove(stage.kit() / "Castellan");
    linkAndKill();
    EXPECT_EQ(nodeCount(), 1u) << "after a failed start";
  });
}

}  // namespace
}  // namespace gsk::ipc
