// The host with the real overlay, given a display that it cannot reach.

#include <fcntl.h>
#include <unistd.h>

#include "platform/os/files.h"
#include "sandbox/stage/programs.h"
#include "tests/bridge/bridge_fixture.h"
#include "tests/support/guarded_display.h"
#include "tests/support/resetting_display.h"
#include "tests/support/silent_display.h"

namespace gsk::test {
namespace {

/** A display that the host cannot reach: none there, one that never answers in full, or one that
 *  answers at once where the authority file offers first an entry of a kind that the kit does not
 *  speak. */
struct UnreachableDisplay {
  const char* label;
  /** Of the silent display's number, or of the answering one's. */
  std::string (*name)(int number);
  SilentDisplay::Answer answer = SilentDisplay::Answer::None;
  /** What the host's log line says of the display, before what follows for the host. */
  std::string (*said)(const std::string& display) = [](const std::string& display) {
    return "the display " + display + " does not answer";
  };
  bool unspokenAuthority = false;
};

class HostDisplayTest : public StagedTest,
                        public ::testing::WithParamInterface<UnreachableDisplay> {
 protected:
  /** Takes only the cookie; offered first an entry of another kind. */
  std::optional<GuardedDisplay> answering() {
    if (!GetParam().unspokenAuthority) return std::nullopt;
    const std::string cookie(16, 'k');
    writeAuthority(stage.home() / "guarded", {{.data = cookie}});
    writeAuthority(offered, {{.kind = "XDM-AUTHORIZATION-1", .data = cookie}, {.data = cookie}});
    return std::optional<GuardedDisplay>(std::in_place, stage.home() / "guarded");
  }

  const std::filesystem::path offered = stage.home() / "offered";
  const SilentDisplay silent{GetParam().answer};
  const std::optional<GuardedDisplay> guarded = answering();
  const std::string display =
      GetParam().name(guarded ? std::stoi(guarded->number()) : silent.number());
};

TEST_P(HostDisplayTest, HostWhoseDisplayCannotBeReachedEndsWithItsLogLineAndAStatus) {
  stage.install(buildFolder() / "doubles/librecorder.so", "libGlasswing.so");
  stage.load("CrashSight64");
  const std::filesystem::path hostErrors = stage.temp() / "host_errors.log";
  play([&] {
    PlainGame game(stage);
    Bridge bridge(stage, game);
    // The host writes its errors where the game does.
    ::dup2(::open(hostErrors.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600), STDERR_FILENO);
    // Kept by the library as it starts, and so given to the host; the game's window is made.
    ::setenv("DISPLAY", display.c_str(), 1);
    if (guarded) ::setenv("XAUTHORITY", offered.c_str(), 1);
    bridge.setUp(R"({"crashAppId":"id","uploadUrl":"https://c/","appCode":"app","channel":7})");
    await("the host to end", [&] { return bridge.logged("the host ") > 0; });
    EXPECT_EQ(bridge.logged("the host ended with status 1"), 1u) << bridge.log();
  });
  EXPECT_THAT(os::readFile(hostErrors).value_or(""),
              HasSubstr(GetParam().said(display) + ": the host ends"));
  EXPECT_THAT(os::readFile(stage.temp() / "crash_reports.log").value_or(""),
              Not(HasSubstr("crashed")));
}

INSTANTIATE_TEST_SUITE_P(
    , HostDisplayTest,
    ::testing::Values(
        UnreachableDisplay{
            "None", [](int) { return std::string(":4093"); }, SilentDisplay::Answer::None,
            [](const std::string& display) {
              return "cannot connect to the display " + display + ", which nothing serves";
            }},
        UnreachableDisplay{"Silent", [](int n) { return ":" + std::to_string(n); }},
        UnreachableDisplay{"SilentByProtocol", [](int n) { return "unix/:" + std::to_string(n); }},
        UnreachableDisplay{"SilentOverTcp",
                           [](int n) { return "tcp/127.0.0.1:" + std::to_string(n); }},
        UnreachableDisplay{"FirstByteOnly", [](int n) { return ":" + std::to_string(n); },
                           SilentDisplay::Answer::FirstByte},
        UnreachableDisplay{"AnAuthorityOfAKindThatTheKitDoesNotSpeak",
                           [](int n) { return ":" + std::to_string(n); },
                           SilentDisplay::Answer::None,
                           [](const std::string& display) {
                             return "the authority file's entry for the display " + display +
                                    " is of the kind XDM-AUTHORIZATION-1, which the kit does "
                                    "not speak";
                           },
                           true}),
    [](const auto& info) { return std::string(info.param.label); });

class HostOnAResettingDisplayTest : public StagedTest {
 protected:
  HostOnAResettingDisplayTest() : StagedTest({.screen = StageOptions::Screen::None}) {}
};

TEST_F(HostOnAResettingDisplayTest, HostsStartWhileTheServerResetsUnderThem) {
  constexpr int kGames = 12;
  stage.install(buildFolder() / "doubles/librecorder.so", "libGlasswing.so");
  const ResettingDisplay display;
  for (int run = 0; run < kGames && !HasFailure(); ++run) {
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
