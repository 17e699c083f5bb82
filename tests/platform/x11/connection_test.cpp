// The kit's one connect, beside libxcb's own, on real servers and on servers that never answer.

#include "platform/x11/connection.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/x11/display_hold.h"
#include "sandbox/libraries/thread_limit/thread_limit.h"
#include "sandbox/stage/programs.h"
#include "tests/support/dropping_display.h"
#include "tests/support/guarded_display.h"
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

/** An entry for any display and any address. */
void writeCookie(const std::filesystem::path& file, const std::string& cookie) {
  writeAuthority(file, {{.data = cookie}});
}

class ConnectionTest : public ::testing::Test {
 protected:
  ConnectionTest() {
    writeCookie(cookies_, std::string(16, 'k'));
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
  const GuardedDisplay server(cookies_);
  const std::string& n = server.number();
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
  const GuardedDisplay server(cookies_);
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
  writeCookie(wrong, std::string(16, 'w'));
  ::setenv("XAUTHORITY", wrong.c_str(), 1);
  EXPECT_FALSE(x11::Connection(name, kBound));
  EXPECT_FALSE(libxcbConnects(name));
  ::setenv("XAUTHORITY", cookies_.c_str(), 1);
  EXPECT_TRUE(x11::Connection(name, kBound));
}

std::string hostName() {
  char name[256] = {};
  ::gethostname(name, sizeof name - 1);
  return name;
}

/** A layout of the authority file, and whether libxcb reaches the server with it. */
struct Layout {
  const char* name;
  std::vector<AuthorityEntry> entries;
  bool connects;
};

TEST_F(ConnectionTest, TakesTheEntryOfTheAuthorityFileThatLibxcbTakes) {
  const GuardedDisplay server(cookies_);
  const std::string& n = server.number();
  const std::string right(16, 'k');
  const std::string wrong(16, 'w');
  constexpr uint16_t kThisMachine = 256;
  const Layout layouts[] = {
      // libxcb prefers the kind, wherever it stands; the kit does not speak it.
      {"an XDM entry first", {{.kind = "XDM-AUTHORIZATION-1", .data = wrong}, {.data = right}}},
      {"an XDM entry last", {{.data = right}, {.kind = "XDM-AUTHORIZATION-1", .data = wrong}}},
      {"an XDM entry of another display",
       {{.number = "99", .kind = "XDM-AUTHORIZATION-1", .data = wrong}, {.data = right}},
       true},
      {"a local entry by host name",
       {{.family = kThisMachine, .address = hostName(), .number = n, .data = right}},
       true},
      {"a local entry of another host",
       {{.family = kThisMachine, .address = "elsewhere", .number = n, .data = right}}},
      {"a wildcard entry", {{.address = "elsewhere", .number = n, .data = right}}, true},
      {"a kind that libxcb does not ask for first",
       {{.kind = "SUN-DES-1", .data = wrong}, {.data = right}},
       true},
      {"a wrong cookie first", {{.data = wrong}, {.data = right}}},
      {"a wrong cookie of another display first",
       {{.number = "99", .data = wrong}, {.data = right}},
       true},
  };
  const std::filesystem::path file = folder_.path() / "layout";
  ::setenv("XAUTHORITY", file.c_str(), 1);
  for (const Layout& layout : layouts) {
    writeAuthority(file, layout.entries);
    for (const std::string& name : {":" + n, "127.0.0.1:" + n}) {
      SCOPED_TRACE(std::string(layout.name) + ", " + name);
      EXPECT_EQ(libxcbConnects(name), layout.connects);
      EXPECT_EQ(static_cast<bool>(x11::Connection(name, kBound)), layout.connects);
      EXPECT_EQ(static_cast<bool>(x11::holdDisplay(name, 0ms, kBound)), layout.connects);
    }
  }
}

TEST_F(ConnectionTest, DoesNotConnectWhereTheBestEntryIsOfAKindItCannotAnswerWith) {
  // A server that takes every client, whatever it answers: only the kit's choice can keep it out.
  sandbox::Companion server(
      {.program = "Xvfb", .arguments = {"-displayfd", "1", "-noreset", "-ac"}});
  const std::string name = ":" + server.awaitLine();
  // libxcb would answer with this kind, where the kit could answer only with the cookie, and a
  // server that checks could then take the kit and refuse Qt.
  writeAuthority(cookies_, {{.kind = "XDM-AUTHORIZATION-1", .data = std::string(16, 'x')},
                            {.data = std::string(16, 'k')}});
  EXPECT_FALSE(x11::Connection(name, kBound));
  EXPECT_FALSE(x11::holdDisplay(name, 0ms, kBound));
  writeCookie(cookies_, std::string(16, 'k'));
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

/** A display that the kit cannot connect to, and what it says of it. */
struct Unreachable {
  std::string name;
  x11::ConnectFailure::Kind kind;
  std::string said;
};

TEST_F(ConnectionTest, SaysWhyItCouldNotConnectAndNamesTheDisplay) {
  using enum x11::ConnectFailure::Kind;
  const GuardedDisplay server(cookies_);
  const std::string guarded = ":" + server.number();
  const SilentDisplay silent;
  const SilentDisplay halfway(SilentDisplay::Answer::FirstByte);
  const DroppingDisplay dropping;
  const std::filesystem::path unspoken = folder_.path() / "unspoken";
  const std::filesystem::path wrong = folder_.path() / "wrong";
  writeAuthority(unspoken, {{.kind = "XDM-AUTHORIZATION-1", .data = std::string(16, 'k')},
                            {.data = std::string(16, 'k')}});
  writeCookie(wrong, std::string(16, 'w'));
  const auto withAuthority = [&](const std::filesystem::path& file, const std::string& name) {
    return [&file, name] {
      ::setenv("XAUTHORITY", file.c_str(), 1);
      return name;
    };
  };
  const auto plain = [](const std::string& name) { return [name] { return name; }; };
  const std::pair<std::function<std::string()>, Unreachable> cases[] = {
      {plain(""), {"", UnreadableName, "no display is named"}},
      {plain("nowhere"),
       {"nowhere", UnreadableName, "the display's name \"nowhere\" is not one that libxcb reads"}},
      {plain(":4093"),
       {":4093", NotThere, "cannot connect to the display :4093, which nothing serves"}},
      {plain(silent.name()),
       {silent.name(), NoAnswer, "the display " + silent.name() + " does not answer"}},
      {plain(halfway.name()),
       {halfway.name(), NoAnswer, "the display " + halfway.name() + " does not answer"}},
      {withAuthority(unspoken, guarded),
       {guarded, UnspokenAuthority,
        "the authority file's entry for the display " + guarded +
            " is of the kind XDM-AUTHORIZATION-1, which the kit does not speak"}},
      {withAuthority(wrong, guarded),
       {guarded, Refused,
        "the display " + guarded + " refuses the connection (\"Invalid MIT-MAGIC-COOKIE-1 key\")"}},
      {withAuthority(cookies_, guarded + ".1"),
       {guarded + ".1", NoSuchScreen, "the display " + guarded + ".1 has no screen 1"}},
  };
  for (const auto& [setUp, expected] : cases) {
    const std::string name = setUp();
    SCOPED_TRACE(name);
    const x11::Connection connection(name, kBound);
    ASSERT_FALSE(connection);
    ASSERT_TRUE(connection.failure());
    EXPECT_EQ(connection.failure()->kind, expected.kind);
    EXPECT_EQ(connection.failure()->display, name);
    EXPECT_EQ(x11::describe(*connection.failure()), expected.said);
    const x11::DisplayHold held = x11::holdDisplay(name, 0ms, kBound);
    ASSERT_FALSE(held);
    ASSERT_TRUE(held.failure);
    EXPECT_EQ(x11::describe(*held.failure), expected.said);
  }
  ::setenv("XAUTHORITY", cookies_.c_str(), 1);
  EXPECT_FALSE(x11::Connection(guarded, kBound).failure());

  // Made, and then gone as the server drops it: in a game that takes no SIGPIPE.
  const x11::DisplayHold held = x11::holdDisplay(dropping.name(), 0ms, kBound);
  ASSERT_TRUE(held.failure);
  EXPECT_EQ(x11::describe(*held.failure),
            "the display " + dropping.name() + " closed the connection before it answered");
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
  const GuardedDisplay server(cookies_);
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
