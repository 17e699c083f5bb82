#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "gsk/wicket.h"
#include "sandbox/stage/demo_game.h"
#include "sandbox/stage/plain_game.h"

namespace gsk::sandbox {

struct LauncherMessage {
  int node = 0;
  int id = 0;
  std::string text;

  /** Null if the text is not JSON. */
  Json json() const { return parseJson(text).value_or(Json()); }
  bool operator==(const LauncherMessage&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LauncherMessage& message);

/** Starts the launcher through libWicket, for a process that plays the game. */
class Launcher {
 public:
  /** `initChanges` is laid over an ordinary init message for the game's window. */
  Launcher(Stage& stage, PlainGame& game, const Json& initChanges = Json::object(),
           const std::string& launchJson = kLaunchJson);

  /** What Wicket_Send gives for the message. */
  int offer(int id, const std::string& text);
  /** Throws unless libWicket takes the message. */
  void send(int id, const std::string& text = "");
  /** Sends these members with "hwnd" and "ts" filled in. */
  void request(int id, Json members);

  /** Waits for the first message of this id that has not yet been returned. */
  LauncherMessage next(int id);
  /** Everything that has arrived with this id. */
  std::vector<LauncherMessage> received(int id) const;

  /** Waits until the launcher has taken that many init messages and settled the login type after
   *  each. It needs the collector. */
  void awaitReady(size_t times = 1);

  os::ProcessId process() const;
  /** Kills it and waits until it is dead. libWicket restarts one that was ready. */
  void kill();
  /** Makes it quit and waits for its end, by when all its messages and events have arrived. */
  void quit();
  /** Wicket_Stop. */
  void stop();

 private:
  Stage& stage_;
  PlainGame& game_;
  os::Library wicket_;
  size_t readyBefore_;
  std::map<int, size_t> taken_;
};

struct LauncherEvent {
  std::string id;
  std::string category;
  /** Null if it has no JSON extra. */
  Json extra;
  /** All of the record's values. */
  Json kvs;
};

/** The events that the collector took, of one id or of all. Their order is not fixed. */
std::vector<LauncherEvent> launcherEvents(Services& services, const std::string& id = "");
std::vector<LauncherEvent> awaitLauncherEvents(Services& services, const std::string& id,
                                               size_t count = 1);
/** The line logs that it took, each as "key: value" or as its action. */
std::vector<std::string> launcherLineLogs(Services& services);

inline constexpr char kCollectorPath[] = "/collector/api/report";
inline constexpr char kHotConfigPath[] = "/tool/kestrel/sdkHotConfig_pc_v2.json";

}  // namespace gsk::sandbox
