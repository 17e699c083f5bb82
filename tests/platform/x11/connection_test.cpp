// The kit's one connect, beside libxcb's own, on real servers and on servers that never answer.

#include "platform/x11/connection.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>

#include "platform/x11/display_hold.h"
#include "sandbox/libraries/thread_limit/thread_limit.h"
#include "sandbox/stage/programs.h"
#include "tests/support/dropping_display.h"
#include "tests/support/silent_display.h"
#include "tests/support/temp_folder.h"

namespace gsk::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/** Short, so that the cases do not sit through the kit's 10 s. */
constexpr auto kBound = 300ms;
/** Far above the bound, and far below a connect that waits for good. */
constexpr auto kGivenUp = 5s;

/** An entry for any display and any address, in the authority file's own layout. */
void writeAuthority(const std::filesystem::path& file, const std::string& cookie) {
  std::string entry;
  const auto field = [&](const std::string& text) {
    entry += static_cast<char>(text.size() >> 8);
    entry += static_cast<char>(text.size() & 0xff);
    entry += text;
  };
  entry += "\xff\xff";  // any family
  field("");            // any address
  field("");            // any display
  field("MIT-MAGIC-COOKIE-1");
  field(cookie);
  std::ofstream(file, std::ios::binary) << entry;
}

/** A server that takes only the cookie of its authority file, over TCP too. It does not reset as
 *  each connection of a case leaves, which would refuse the next. */
class GuardedServer {
 public:
  explicit GuardedServer(const std::filesystem::path& authority)
      : server_({.program = "Xvfb",
                 .arguments = {"-displayfd", "1", "-noreset", "-listen", "tcp", "-auth",
                               authority.string()}}),
        number_(server_.awaitLine()) {}

  const std::string& number() const { return number_; }

 private:
  Companion server_;
  std::string number_;
};

class ConnectionTest : public ::testing::Test {
 protected:
  ConnectionTest() {
    writeAuthority(cookies_, std::string(16, 'k'));
    ::setenv("XAUTHORITY", cookies_.c_str(), 1);
  }

  TempFolder folder_;
  std::filesystem::path cookies_ = folder_.path() / "cookies";
};

bool libxcbConnects(const std::string& name) {
  xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
  const bool connected = !xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  return connected;
}

TEST_F(ConnectionTest, ReachesTheServersThatLibxcbReachesByEveryFormOfName) {
  const GuardedServer server(cookies_);
  const std::string n = server.number();
  const std::string names[] = {":" + n,
                               ":" + n + ".0",
                               "unix:" + n,
                               "unix/:" + n,
                               "unix/any:" + n,
                               "127.0.0.1:" + n,
                               "tcp/127.0.0.1:" + n,
                               "inet/localhost:" + n,
                               "localhost:" + n,
                               "[::1]:" + n,
                               "tcp/:" + n,
                               "/tmp/.X11-unix/X" + n,
                               "unix//tmp/.X11-unix/X" + n,
                               "other/:" + n,
                               ":" + n + "x",
                               "-"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const bool connected = static_cast<bool>(x11::Connection(name, kBound));
    EXPECT_EQ(connected, libxcbConnects(name));
  }
  EXPECT_TRUE(x11::Connection(":" + n, kBound));
  // libxcb connects, and leaves the screen's root to be read past the end of the list.
  EXPECT_FALSE(x11::Connection(":" + n + ".1", kBound));
}

TEST_F(ConnectionTest, FindsTheCookieWhereTheEnvironmentSays) {
  const GuardedServer server(cookies_);
  const std::string name = ":" + server.number();
  // Without XAUTHORITY, the file in HOME.
  ::unsetenv("XAUTHORITY");
  const std::filesystem::path home = folder_.path() / "home";
  std::filesystem::create_directories(home);
  ::setenv("HOME", home.c_str(), 1);
  EXPECT_FALSE(x11::Connection(name, kBound));
  std::filesystem::copy_file(cookies_, home / ".Xauthority");
  EXPECT_TRUE(x11::Connection(name, kBound));

  const std::filesystem::path wrong = folder_.path() / "wrong";
  writeAuthority(wrong, std::string(16, 'w'));
  ::setenv("XAUTHORITY", wrong.c_str(), 1);
  EXPECT_FALSE(x11::Connection(name, kBound));
  EXPECT_FALSE(libxcbConnects(name));
  ::setenv("XAUTHORITY", cookies_.c_str(), 1);
  EXPECT_TRUE(x11::Connection(name, kBound));
}

TEST(SilentConnectionTest, GivesUpWithinTheBoundByEveryFormOfNameAndHalfwayThroughTheAnswer) {
  for (const auto answer : {SilentDisplay::Answer::None, SilentDisplay::Answer::FirstByte}) {
    const SilentDisplay silent(answer);
    const std::string n = std::to_string(silent.number());
    for (const std::string& name :
         {":" + n, "unix:" + n, "unix/:" + n, "tcp/127.0.0.1:" + n, "127.0.0.1:" + n}) {
      SCOPED_TRACE(name + (answer == SilentDisplay::Answer::FirstByte ? ", first byte" : ""));
      // In a process of its own, so that a connect that waits for good is ended and named.
      GameRun run([&] {
        const Clock::time_point start = Clock::now();
        EXPECT_FALSE(x11::Connection(name, kBound));
        EXPECT_FALSE(x11::holdDisplay(name, 0ms, kBound));
        EXPECT_FALSE(x11::holdDisplay(name, kBound * 2, kBound));
        EXPECT_LT(Clock::now() - start, kGivenUp);
      });
      const std::optional<int> exitCode = run.finish(kGivenUp);
      EXPECT_TRUE(exitCode) << "still connecting after " << kGivenUp.count() << " s";
      EXPECT_EQ(exitCode.value_or(0), 0);
    }
  }
}

TEST_F(ConnectionTest, AServerThatDropsTheConnectionAsLibxcbWritesEndsNoGameThatTakesTheSignal) {
  const DroppingDisplay dropping;
  // In games that take SIGPIPE as it comes, as a game may.
  const auto game = [](const std::function<void()>& body) {
    GameRun run([&] {
      ::signal(SIGPIPE, SIG_DFL);
      sigset_t signals;
      sigemptyset(&signals);
      sigaddset(&signals, SIGPIPE);
      ::pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
      body();
    });
    return run.finish();
  };
  // libxcb alone: its first request meets the dropped connection.
  EXPECT_EQ(game([&] {
              xcb_connection_t* connection = xcb_connect(dropping.name().c_str(), nullptr);
              EXPECT_FALSE(xcb_connection_has_error(connection));
              xcb_get_input_focus(connection);
              xcb_flush(connection);
              xcb_disconnect(connection);
            }),
            128 + SIGPIPE)
      << "the server must drop the connection as libxcb writes";
  EXPECT_EQ(game([&] {
              EXPECT_FALSE(x11::holdDisplay(dropping.name(), 0ms, kBound));
              EXPECT_FALSE(x11::holdDisplay(dropping.name(), kBound, kBound * 2));
            }),
            0)
      << "the game's exit code (128 and above: a signal)";
}

TEST_F(ConnectionTest, NeedsNoThreadInAProcessThatIsRefusedThem) {
  const GuardedServer server(cookies_);
  const SilentDisplay silent;
  const SilentDisplay halfway(SilentDisplay::Answer::FirstByte);
  GameRun run([&] {
    gsk_sandbox_limitThreads(0);
    EXPECT_TRUE(x11::Connection(":" + server.number(), kBound));
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(x11::Connection(silent.name(), kBound));
    EXPECT_FALSE(x11::Connection(halfway.name(), kBound));
    EXPECT_LT(Clock::now() - start, kGivenUp);
    EXPECT_EQ(gsk_sandbox_refusedThreads(), 0);
  });
  EXPECT_EQ(run.finish(), 0);
}

}  // namespace
}  // namespace gsk::test
