#include "sandbox/game/features/launcher.h"

#include <chrono>

#include "sandbox/game/menu.h"

namespace sample {
namespace {

using namespace gsk::sandbox;

bool started = false;
bool exclusive = false;

int64_t now() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

/** Shows enough of a login's access key to tell two apart, and no more. */
std::string shownResult(const char* json) {
  nlohmann::json result = nlohmann::json::parse(json, nullptr, false);
  if (!result.is_object() || !result.contains("data") || !result["data"].is_object()) return json;
  nlohmann::json& data = result["data"];
  if (data.contains("accessToken") && data["accessToken"].is_string()) {
    data["accessToken"] = data["accessToken"].get<std::string>().substr(0, 6) + "…";
  }
  return result.dump();
}

void onMessage(int, int id, const char* json) {
  showResult("launcher." + std::to_string(id),
             id == WICKET_GREETING ? "the launcher is up" : shownResult(json));
}

void toggleExclusiveMode() {
  exclusive = !exclusive;
  const std::string mode = nlohmann::json{{"exclusive_mode", exclusive}}.dump();
  sendToLauncher(WICKET_SET_WINDOW_MODE, mode);
  showResult("launcher", mode);
}

const MenuPage kPage(40, "Launcher",
                     {{"launcher.start", "Start the launcher", startLauncher},
                      {"launcher.exclusive", "Toggle exclusive mode", toggleExclusiveMode},
                      {"launcher.close", "Close its windows",
                       [] { sendToLauncher(WICKET_CLOSE_DIALOGS); }},
                      {"launcher.logout", "Log out", [] { sendToLauncher(WICKET_LOGOUT); }},
                      {"launcher.stop", "Stop the launcher", stopLauncher}});

}  // namespace

void startLauncher() {
  if (started) return;
  const nlohmann::json init = {{"gameid", kGameId},
                               {"hwnd", gameWindow()},
                               {"time_stamp", std::to_string(now())},
                               {"exclusive_mode", exclusive},
                               {"game_version", "2.4.0"},
                               {"oneSDKVersion", "1.7.0"}};
  const int result = KIT(Wicket, Wicket_Start)(kLaunchJson, init.dump().c_str(), onMessage);
  started = result == WICKET_OK;
  if (!started) return showResult("launcher", "cannot start: " + std::to_string(result));
  atQuit(stopLauncher);
}

void stopLauncher() {
  if (!started) return;
  started = false;
  KIT(Wicket, Wicket_Stop)();
  showResult("launcher", "stopped");
}

void sendToLauncher(int id, const std::string& text) {
  startLauncher();
  if (const int result = KIT(Wicket, Wicket_Send)(id, text.c_str())) {
    showResult("launcher", "cannot send: " + std::to_string(result));
  }
}

void requestFromLauncher(int id, nlohmann::json members) {
  members["hwnd"] = gameWindow();
  members["ts"] = now();
  sendToLauncher(id, members.dump());
}

}  // namespace sample
