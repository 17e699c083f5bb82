// What the bridge itself costs, with the tests' recorder in Glasswing's place, and what it keeps
// out of the game.

#include "sandbox/stage/bridge.h"

#include <csignal>

#include "bench/figure.h"
#include "gsk/tendril.h"

namespace gsk::bench {
namespace {

template <double (*kMeasure)(Bridge&)>
double onBridge(Stage& stage) {
  stage.install(buildFolder() / "doubles/librecorder.so", "libGlasswing.so");
  PlainGame game(stage);
  Bridge bridge(stage, game);
  bridge.start();
  return kMeasure(bridge);
}

// With the kit's own web library, which the host loads, and the browser engine with it, before it
// greets the game.
double engineInGame(Stage& stage) {
  constexpr std::string_view kEngine = "WebEngine";
  PlainGame game(stage);
  Bridge bridge(stage, game);
  bridge.start();
  if (mappedMegabytes(bridge.host(), kEngine) == 0) {
    throw StepFailure("the host has no browser engine to keep away from the game");
  }
  return mappedMegabytes(os::currentProcessId(), kEngine);
}

double redDotQuery(Bridge& bridge) {
  const auto query = TENDRIL(bridge, BulletinSDK_GetRedDotState);
  const auto release = TENDRIL(bridge, GlasswingNativeStringFree);
  return secondsPerCall([&] {
    const char* state = query("");
    if (!state) throw StepFailure("the host did not answer");
    release(state);
  });
}

// In bursts with a rest between them, as a game reports: a flood would only measure the queue.
double eventCost(Bridge& bridge, const std::function<void()>& rest) {
  constexpr int kBursts = 500;
  constexpr int kEventsPerBurst = 10;
  const auto event = TENDRIL(bridge, EventLogEvent);
  const auto burst = [&] {
    for (int count = 0; count < kEventsPerBurst; ++count) {
      event("sample-game-telemetry", "level_complete", R"({"level":3,"seconds":184,"stars":2})");
    }
  };
  std::vector<double> costs;
  while (costs.size() < kBursts) {
    costs.push_back(secondsFor(burst) / kEventsPerBurst);
    rest();
  }
  return median(costs);
}

double event(Bridge& bridge) {
  return eventCost(bridge, [&] { bridge.awaitHost(); });
}

double eventToStoppedHost(Bridge& bridge) {
  const os::ProcessId host = bridge.suspendHost();
  const double cost = eventCost(bridge, [] {});
  ::kill(host, SIGCONT);
  return cost;
}

double idleTick(Bridge& bridge) {
  return secondsPerCall(TENDRIL(bridge, GlasswingTickEvent));
}

double idleHost(Bridge& bridge) {
  return processorShare(bridge.host());
}

const Figure kRedDot({.name = "bridge: red-dot query there and back",
                      .baseline = &kSocketRoundTrip,
                      .aim = 8,
                      .runs = 3,
                      .measure = onBridge<redDotQuery>});
const Figure kEvent({.name = "bridge: an event, for its caller",
                     .baseline = &kSocketRoundTrip,
                     .aim = 1,
                     .measure = onBridge<event>});
const Figure kEventToStoppedHost({.name = "bridge: an event while the host is stopped",
                                  .baseline = &kSocketRoundTrip,
                                  .aim = 1,
                                  .measure = onBridge<eventToStoppedHost>});
const Figure kIdleTick({.name = "bridge: idle tick",
                        .baseline = &kFrame,
                        .aim = 0.0001,
                        .measure = onBridge<idleTick>});
const Figure kIdleHost(
    {.name = "bridge: idle host", .baseline = &kCore, .aim = 0.005, .measure = onBridge<idleHost>});
const Figure kEngineInGame({.name = "bridge: browser engine mapped in the game",
                            .aim = 0,
                            .unit = Figure::Unit::Megabytes,
                            .measure = engineInGame});

}  // namespace
}  // namespace gsk::bench
