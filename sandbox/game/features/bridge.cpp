#include "sandbox/game/features/bridge.h"

#include <chrono>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "gsk/tendril.h"
#include "sandbox/game/menu.h"

namespace sample {
namespace {

using Steps = std::vector<std::function<void()>>;

Steps waiting;
// The steps that were waiting when the question to the host was asked.
Steps asked;
std::future<bool> hostAnswered;

// The red-dot query is the one call that every host answers. It may take a second while the host is
// busy starting, so it runs beside the frames.
std::future<bool> askHost() {
  return std::async(std::launch::async, [query = KIT(Tendril, BulletinSDK_GetRedDotState),
                                         release = KIT(Tendril, GlasswingNativeStringFree)] {
    const char* state = query("");
    const bool answered = state != nullptr;
    release(state);
    return answered;
  });
}

void runWaitingSteps() {
  if (hostAnswered.valid()) {
    if (hostAnswered.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    if (hostAnswered.get()) {
      for (const auto& step : std::exchange(asked, {})) step();
    }
  }
  for (auto& step : std::exchange(waiting, {})) asked.push_back(std::move(step));
  if (!asked.empty()) hostAnswered = askHost();
}

}  // namespace

void startBridge() {
  static bool started = false;
  if (std::exchange(started, true)) return;

  // The host uses a crash reporter if the game has loaded one.
  kitFunction("CrashSight64", "CS_InitWithAppId");

  const std::string config = R"({"server":true,"appCode":"sample","crashAppId":"sample-game",)"
                             R"("gameHandle":)" +
                             std::to_string(gameWindow()) + "}";
  KIT(Tendril, PlatformSDK_SetUserDataPath)(userDataPath().c_str());
  KIT(Tendril, PlatformSDK_SetupGlobalConfig)(nullptr, config.c_str(), nullptr);
  everyFrame(KIT(Tendril, GlasswingTickEvent));
  everyFrame(runWaitingSteps);
}

void whenBridgeReady(std::function<void()> step) {
  startBridge();
  waiting.push_back(std::move(step));
}

}  // namespace sample
