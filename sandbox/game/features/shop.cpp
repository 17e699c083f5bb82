// Payment and telemetry over the bridge, and what a lost host means for them.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "gsk/tendril.h"
#include "sandbox/game/features/bridge.h"
#include "sandbox/game/menu.h"

namespace sample {
namespace {

constexpr char kTelemetryApp[] = "sample-game-telemetry";

void whenShopReady(void (*step)()) {
  static bool started = false;
  if (!std::exchange(started, true)) {
    KIT(Tendril, PaySDK_SetupGlobalConfig)("prod", "{}", "{}");
    KIT(Tendril, PaySDK_InitSync)();
  }
  whenBridgeReady(step);
}

void onPayResult(int code) {
  const char* meaning = code == 0                         ? "paid"
                        : code == PAY_SDK_OUTCOME_UNKNOWN ? "unknown, ask the game's server"
                        : code == PAY_SDK_NOT_SENT        ? "no host"
                                                          : "cancelled";
  showResult("shop", std::to_string(code) + " " + meaning);
}

void openCashRegister() {
  KIT(Tendril, PaySDK_OpenCashRegister)("gems", "{}", onPayResult);
}

void openExternalRegister() {
  const auto onResult = [](const char* text) { showResult("shop", text); };
  KIT(Tendril, PaySDK_ExternalCashRegister)("season_pass", "{}", onResult);
}

void reportEvent() {
  startBridge();
  KIT(Tendril, EventLogInitInstance)(kTelemetryApp, "cn");
  KIT(Tendril, EventLogEvent)(kTelemetryApp, "level_complete", R"({"level":3})");
  showResult("telemetry", "level_complete sent");
}

// No real game does this. The host is the child of one of the game's threads.
void crashHost() {
  for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream children(thread.path() / "children");
    for (int child = 0; children >> child;) {
      std::string name;
      std::ifstream("/proc/" + std::to_string(child) + "/comm") >> name;
      if (name == "Tendril") ::kill(child, SIGKILL);
    }
  }
}

const MenuPage kShop(30, "Shop and telemetry",
                     {
                         {"shop.open", "Buy gems", [] { whenShopReady(openCashRegister); }},
                         {"shop.external", "Pay in the browser",
                          [] { whenShopReady(openExternalRegister); }},
                         {"telemetry.event", "Report an event", reportEvent},
                         {"bridge.crash", "Crash the host", crashHost},
                     });

}  // namespace
}  // namespace sample
