#include "sandbox/stage/launcher.h"

#include "bench/figure.h"

namespace gsk::bench {
namespace {

double startToGreeting(Stage& stage) {
  static bool greeted = false;
  PlainGame game(stage);
  const os::Library wicket = stage.load("Wicket");
  const double seconds = secondsFor([&] {
    GSK_ENTRY(wicket, Wicket_Start)
    (kLaunchJson, "{}", [](int, int, const char*) { greeted = true; });
    await("the greeting", [] { return greeted; });
  });
  GSK_ENTRY(wicket, Wicket_Stop)();
  return seconds;
}

double idleLauncher(Stage& stage) {
  PlainGame game(stage);
  Launcher launcher(stage, game);
  launcher.awaitReady();
  return processorShare(launcher.process());
}

const Figure kGreeting({.name = "launcher: start to greeting",
                        .baseline = &kBareWindow,
                        .aim = 2,
                        .runs = 5,
                        .measure = startToGreeting});
const Figure kIdle(
    {.name = "launcher: idle", .baseline = &kCore, .aim = 0.005, .measure = idleLauncher});

}  // namespace
}  // namespace gsk::bench
