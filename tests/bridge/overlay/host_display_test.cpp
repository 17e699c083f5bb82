// The host with the real overlay, given a display that it cannot reach.

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <optional>

#include "platform/os/files.h"
#include "platform/x11/connection.h"
#include "sandbox/stage/programs.h"
#include "tests/bridge/bridge_fixture.h"

namespace gsk::test {
namespace {

using BridgeOverlayTest = StagedTest;

TEST_F(BridgeOverlayTest, HostWhoseDisplayCannotBeReachedEndsWithItsLogLineAndAStatus) {
  stage.install(buildFolder() / "doubles/librecorder.so", "libGlasswing.so");
  stage.load("CrashSight64");
  const std::filesystem::path hostErrors = stage.temp() / "host_errors.log";
  play([&] {
    PlainGame game(stage);
    Bridge bridge(stage, game);
    // The host writes its errors where the game does.
    ::dup2(::open(hostErrors.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600), STDERR_FILENO);
    // Kept by the library as it starts, and so given to the host; the game's window is made.
    ::setenv("DISPLAY", ":4093", 1);
    bridge.setUp(R"({"crashAppId":"id","uploadUrl":"https://c/","appCode":"app","channel":7})");
    await("the host to end", [&] { return bridge.logged("the host ") > 0; });
    EXPECT_EQ(bridge.logged("the host ended with status 1"), 1u) << bridge.log();
  });
  EXPECT_THAT(os::readFile(hostErrors).value_or(""),
              HasSubstr("cannot connect to the display :4093: the host ends"));
  EXPECT_THAT(os::readFile(stage.temp() / "crash_reports.log").value_or(""),
              Not(HasSubstr("crashed")));
}

/** A display server that resets each time its last client leaves, as one does unless told not to,
 *  and programs that keep coming and going on it, so that it resets all the time. Each visitor is a
 *  process of its own: as a thread of the test, it would be copied into every game that the test
 *  forks in the midst of a connection, with whatever lock it held then. */
class ResettingDisplay {
 public:
  ResettingDisplay()
      : server_({.program = "Xvfb", .arguments = {"-displayfd", "1", "-nolisten", "tcp"}}),
        name_(":" + server_.awaitLine()) {
    ::setenv("DISPLAY", name_.c_str(), 1);
    for (auto& visitor : visitors_) {
      visitor.emplace([] {
        for (;;) x11::Connection().sync();
      });
    }
  }

  const std::string& name() const { return name_; }

 private:
  Companion server_;
  std::string name_;
  std::array<std::optional<GameRun>, 3> visitors_;
};

class HostOnAResettingDisplayTest : public StagedTest {
 protected:
  HostOnAResettingDisplayTest() : StagedTest({.screen = StageOptions::Screen::None}) {}
};

TEST_F(HostOnAResettingDisplayTest, HostsStartWhileTheServerResetsUnderThem) {
  constexpr int kGames = 12;
  stage.install(buildFolder() / "doubles/librecorder.so", "libGlasswing.so");
  const ResettingDisplay display;
  for (int run = 0; run < kGames; ++run) {
    play([&] {
      // A game without a window, so that the server has no client that stays.
      ::unsetenv("DISPLAY");
      PlainGame game(stage);
      ::setenv("DISPLAY", display.name().c_str(), 1);
      Bridge bridge(stage, game);
      bridge.start();
      EXPECT_EQ(bridge.logged("the host "), 0u) << bridge.log();
    });
  }
}

}  // namespace
}  // namespace gsk::test
