// The host program alone, with the test at the game's end of the channels.

#include <fmt/core.h>
#include <sys/socket.h>
#include <sys/un.h>

#include "platform/os/channel.h"
#include "platform/os/files.h"
#include "tests/bridge/bridge_fixture.h"

namespace gsk::test {
namespace {

/** A peer that writes the channel's packets by hand, to send what the kit's own sender never does.
 *  A packet is one byte of marks (1 begins a message, 2 ends it), then the message's bytes. */
class RawPeer {
 public:
  explicit RawPeer(const std::string& channel) {
    const std::string path = os::privateRuntimeFolder().value() / "channels" / channel;
    sockaddr_un address{.sun_family = AF_UNIX};
    EXPECT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::connect(socket_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }

  /** Sends a whole message in one packet. */
  bool sendWhole(std::string_view message) {
    const std::string packet = "\3" + std::string(message);
    return ::send(socket_.get(), packet.data(), packet.size(), MSG_NOSIGNAL) >= 0;
  }

  /** Begins a message that never ends. Returns how many packets the receiver took. */
  int sendWithoutEnd(int packets, size_t bytesEach) {
    std::string packet(1 + bytesEach, 'x');
    packet[0] = 1;
    for (int sent = 0; sent < packets; ++sent, packet[0] = 0) {
      if (::send(socket_.get(), packet.data(), packet.size(), MSG_NOSIGNAL) < 0) return sent;
    }
    return packets;
  }

 private:
  os::Descriptor socket_{::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0)};
};

constexpr size_t kMiB = 1024 * 1024;
constexpr size_t kPacketBytes = 32 * 1024;
constexpr char kGameEnd[] = "DOWN3DBFAD894A7F";

class HostWireTest : public BridgeTest {
 protected:
  os::Process startHost(Lines arguments) {
    arguments.insert(arguments.end(), {"-sender=UP", "-receiver=DOWN", "-gamehandle", "-other=1",
                                       "-userpath=" + stage.userData().string()});
    return os::Process::spawn({stage.kit() / "Tendril", arguments}).value();
  }

  /** Opens the game's end and returns the first message. */
  std::string listen() {
    up_ = os::ChannelReceiver::open("UP3DBFAD894A7F");
    return next();
  }

  void call(int module, int function, const std::string& data = "null") {
    send(R"({"type":1,"module":)" + std::to_string(module) + R"(,"function":)" +
         std::to_string(function) + R"(,"data":)" + data + "}");
  }

  void send(const std::string& message) { ASSERT_TRUE(down_.send(message)); }

  std::string next() {
    std::optional<std::string> message;
    await("a message", [&] { return (message = up_.value().receive(stopAtOnce())).has_value(); });
    return *message;
  }

  std::string log() const {
    return os::readFile(stage.userData() / "sdklogs/tendril_process.log").value_or("");
  }

  /** What the host's allocations hold, as the double in its place counts them: without what a
   *  sanitizer adds. */
  size_t heapBytes() {
    call(0, 27, R"({"type":"heap"})");
    return std::stoull(Json::parse(next()).at("data").get<std::string>());
  }

 private:
  const os::Wakeup& stopAtOnce() const { return stop_.raise(), stop_; }

  os::Wakeup stop_;
  std::optional<os::ChannelReceiver> up_;
  os::ChannelSender down_{"DOWN3DBFAD894A7F"};
};

TEST_F(HostWireTest, RepeatsItsHandshakeThenAnswersAndSurvivesJunk) {
  startHost({"-gamehandle=1", "-gamehandle=77x"});
  EXPECT_THAT(awaitRecorded("initProcess", 1), ElementsAre("initProcess_Trellis(77)"));
  EXPECT_EQ(listen(), R"({"ackevent":0,"type":2})");

  for (const char* junk : {"\xFF", "[]", R"({"type":0})", R"({"type":1,"function":5})",
                           R"({"type":1,"module":0,"function":5.0})"}) {
    send(junk);
  }
  call(0, 14);
  call(0, 39);
  call(3, 7);
  call(0, 19, R"({"url":"an entry that the library lacks"})");
  call(0, 9, R"({"region":5})");
  call(0, 28, R"({"level":"2","msg":"x"})");
  call(0, 12, "[]");
  call(1, 9);

  const std::tuple<int, int, const char*, const char*> kExchanges[] = {
      {0, 27, R"({"type":"abc"})", R"({"data":"abc","function":10,"module":0,"type":3})"},
      {0, 13, "{}", R"({"data":"GlasswingSetExtraInfoCallback","function":0,"module":0,"type":3})"},
      {0, 18, R"({"html":"null"})", R"({"data":"","function":3,"module":0,"type":3})"},
      {0, 23, R"({"type":"null"})", R"({"data":"","function":6,"module":0,"type":3})"},
      {0, 31, "{}", R"({"data":"7","function":9,"module":0,"type":3})"},
      {1, 6, R"({"urlParams":"p"})",
       R"({"function":3,"module":1,"msgData":"p","msgType":"web_captcha_result","type":3})"},
      {1, 10, "{}", R"({"data":"false","function":1,"module":1,"type":3})"},
      {3, 8, R"({"productCode":"-1"})", R"({"data":"-1","function":0,"module":3,"type":3})"},
  };
  for (const auto& [module, function, data, reply] : kExchanges) {
    call(module, function, data);
    EXPECT_EQ(next(), reply);
  }

  Lines served = recorded();
  served.resize(5);
  EXPECT_THAT(served, ElementsAre("initProcess_Trellis(77)", "BulletinSDK_ShowWebToast(0|x)",
                                  "GlasswingSetUserDataPath()", "N7CoreUISdkShowProtocolView()",
                                  "BulletinSDK_GetRedDotState(abc)"));
  EXPECT_THAT(log(), HasSubstr("]version:1.4.3.1\r\n"));
  EXPECT_THAT(log(),
              HasSubstr("[N7WebView::GlasswingSetUserDataPath]GlasswingSetUserDataPath error:"));
}

TEST_F(HostWireTest, DropsAPeerWhoseMessageOutgrowsTheLimitAndServesTheNext) {
  startHost({});
  listen();
  const size_t before = heapBytes();

  RawPeer peer(kGameEnd);
  constexpr int kNearlyAll = os::kLongestMessage / kPacketBytes - 1;
  EXPECT_EQ(peer.sendWithoutEnd(kNearlyAll, kPacketBytes), kNearlyAll);
  // Held once, not copied as it grew.
  EXPECT_LT(heapBytes(), before + os::kLongestMessage + 4 * kMiB);

  constexpr int kPackets = 6000;
  const int taken = kNearlyAll + peer.sendWithoutEnd(kPackets, kPacketBytes);
  EXPECT_LT(taken, kNearlyAll + kPackets);
  EXPECT_GE(taken * kPacketBytes, os::kLongestMessage);

  call(0, 31, "{}");
  EXPECT_EQ(next(), R"({"data":"7","function":9,"module":0,"type":3})");
  await("the log line", [&] {
    return log().find(" sent a message of more than 16777216 bytes: its connection is dropped") !=
           std::string::npos;
  });
  EXPECT_LT(heapBytes(), before + 2 * kMiB);
}

// An outside process finds the channel in the user's folder, as anyone of the user could.
TEST_F(HostWireTest, RefusesEveryProcessButTheGameThatStartedIt) {
  static constexpr char kOutsider[] = R"(
import os, socket, sys
os.chdir(sys.argv[1])
peer = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
peer.connect(sys.argv[2])
try:
    peer.send(b'\3' + sys.stdin.buffer.read())
except BrokenPipeError:
    pass  # refused before it was sent
)";
  startHost({});
  listen();
  const ProgramResult outsider = runProgram(
      {"python3", "-c", kOutsider, os::privateRuntimeFolder().value() / "channels", kGameEnd},
      R"({"type":1,"module":0,"function":28,"data":{"level":"0","msg":"outsider"}})");
  ASSERT_EQ(outsider.exitCode, 0) << outsider.output;

  call(0, 28, R"({"level":"0","msg":"game"})");
  call(0, 31, "{}");
  EXPECT_EQ(next(), R"({"data":"7","function":9,"module":0,"type":3})");
  EXPECT_THAT(recorded("BulletinSDK_ShowWebToast"),
              ElementsAre("BulletinSDK_ShowWebToast(0|game)"));
  EXPECT_THAT(log(), HasSubstr(" is not the game: refused on the channel"));
}

// Even the game, or whatever takes its place, cannot make the host hold more: rounds of unfinished
// messages on many connections, and of every kind of whole message, leave it where it was.
TEST_F(HostWireTest, HoldsNoMoreOverRoundsOfHostileMessagesThanOneLongestMessage) {
  const std::string kHostile[] = {
      "\xFF\xFE",
      "{",
      R"({"type":9})",
      R"({"type":0,"msg":5,"wParam":1,"lParam":65537})",
      R"({"type":2,"ackevent":0})",
      R"({"type":3,"module":0,"function":1,"data":"x"})",
      R"({"type":3,"module":3,"function":0,"data":"0"})",
      R"({"type":1,"module":0,"function":99})",
      R"({"type":1,"module":0,"function":10,"data":{"server":"s"}})",
      R"({"type":1,"module":2,"function":3,"data":{"app_id":"a","name":"n","properties":"{}"}})",
      R"({"type":1,"module":3,"function":2,"data":{"language":"l"}})",
  };
  constexpr int kRounds = 5;
  constexpr int kConnections = 8;
  constexpr int kWholeMessages = 2000;
  startHost({});
  listen();
  const size_t before = heapBytes();
  std::vector<size_t> held;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::unique_ptr<RawPeer>> peers;
    for (int connection = 0; connection < kConnections; ++connection) {
      peers.push_back(std::make_unique<RawPeer>(kGameEnd));
      peers.back()->sendWithoutEnd(64, kPacketBytes);
    }
    RawPeer sender(kGameEnd);
    for (int sent = 0; sent < kWholeMessages; ++sent) {
      ASSERT_TRUE(sender.sendWhole(kHostile[sent % std::size(kHostile)]));
    }
    held.push_back(heapBytes());
  }
  for (const size_t bytes : held) EXPECT_LT(bytes, before + os::kLongestMessage + 4 * kMiB);
  EXPECT_LT(held.back(), held[1] + kMiB) << "rounds: " << ::testing::PrintToString(held);
}

TEST_F(HostWireTest, CutsHugeValuesAndBeginsEachFileOfItsLogWithTheVersionLine) {
  startHost({});
  listen();
  // Each is served before the next is sent, which a host at work on one would not take in time.
  const auto served = [&](const std::string& region) {
    call(3, 3, R"({"region":")" + region + R"("})");
    call(0, 31, "{}");
    EXPECT_EQ(next(), R"({"data":"7","function":9,"module":0,"type":3})");
  };
  for (const char letter : {'a', 'b'}) served(std::string(8 * 1024 * 1024, letter));
  // Enough to fill two files of a megabyte.
  for (int round = 0; round < 80; ++round) served(std::to_string(round) + std::string(30'000, 'c'));

  std::string all;
  int files = 0;
  for (;; ++files) {
    const std::string name =
        files == 0 ? "tendril_process.log" : fmt::format("tendril_process.{}.log", files);
    const std::optional<std::string> text = os::readFile(stage.userData() / "sdklogs" / name);
    if (!text) break;
    EXPECT_THAT(text->substr(0, text->find("\r\n")), ::testing::EndsWith("]version:1.4.3.1"))
        << name;
    all += *text;
  }
  EXPECT_EQ(files, 3);
  for (const char letter : {'a', 'b'}) {
    EXPECT_THAT(all, HasSubstr("[N7PPaySdk::PaySDK_SetRegion]PaySDK_SetRegionL " +
                               std::string(32 * 1024 - 18, letter) + "… (8388626 bytes)\r\n"));
  }
}

TEST_F(HostWireTest, MissingLibrariesAreLoggedOnceAndTheirCallsSkipped) {
  for (const char* name : {"Glasswing", "N7CoreUI", "riradivezuvi", "zururovazodoz"}) {
    std::filesystem::remove(stage.kit() / os::libraryFileName(name));
  }
  startHost({});
  listen();
  call(2, 3);
  call(3, 2, R"({"language":"fr"})");
  call(3, 8);
  call(0, 1);
  call(1, 10);
  EXPECT_EQ(next(), R"({"data":"true","function":1,"module":1,"type":3})");
  call(0, 27);
  EXPECT_EQ(next(), R"({"data":"","function":10,"module":0,"type":3})");

  for (const char* line :
       {"load N7WebView error:", "load N7CoreUi error:", "load pvfoundation error:",
        "load zururovazodoz error:", "[N7PPaySdk::PaySDK_SetLanguage]PaySDK_SetLanguage:fr"}) {
    EXPECT_THAT(split(log(), '\n'), Contains(HasSubstr(line)).Times(1));
  }
  EXPECT_THAT(log(), Not(HasSubstr("GlasswingInit")));
}

TEST_F(HostWireTest, EndsQuietlyWithoutItsParentOrItsLibrary) {
  const auto expectQuietEnd = [](os::Process host) {
    ASSERT_TRUE(host.wait(kPatience));
    EXPECT_EQ(host.exitCode(), 0);
  };
  expectQuietEnd(startHost({"-parentpid=2000000000"}));
  std::filesystem::remove(stage.kit() / "libTrellis.so");
  expectQuietEnd(startHost({}));
  std::filesystem::remove(stage.kit() / "libTendril.so");
  expectQuietEnd(startHost({}));
}

}  // namespace
}  // namespace gsk::test
