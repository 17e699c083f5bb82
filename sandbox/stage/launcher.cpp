#include "sandbox/stage/launcher.h"

#include <fstream>
#include <ostream>

#include "common/base/clock.h"
#include "sandbox/stage/programs.h"

namespace gsk::sandbox {
namespace {

constexpr char kReadyEvent[] = "platform_exe_init.get_Login_type.api";
constexpr int kQuit = 529;

// Only the game thread touches it.
std::vector<LauncherMessage> messages;

void onMessage(int node, int id, const char* text) {
  messages.push_back({node, id, text});
}

std::vector<Json> takenRecords(Services& services) {
  std::vector<Json> records;
  for (const SeenRequest& request : services.requests(kCollectorPath)) {
    if (request.status == 200) records.push_back(Json::parse(request.body)["logs"][0]["kvs"]);
  }
  return records;
}

std::string statusField(const std::filesystem::path& task, const std::string& name) {
  std::ifstream status(task / "status");
  std::string word;
  while (status >> word && word != name) {
  }
  return status >> word ? word : "";
}

bool isChild(os::ProcessId process) {
  return statusField("/proc/" + std::to_string(process), "PPid:") ==
         std::to_string(os::currentProcessId());
}

bool otherThreadsRest() {
  for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
    if (thread.path().filename() == std::to_string(os::currentThreadId())) continue;
    if (statusField(thread, "State:") == "R") return false;
  }
  return true;
}

void awaitEnd(os::ProcessId process) {
  await("the launcher's end", [&] { return !os::isProcessAlive(process); });
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const LauncherMessage& message) {
  return out << message.id << " to node " << message.node << ": " << message.text;
}

Launcher::Launcher(Stage& stage, PlainGame& game, const Json& initChanges,
                   const std::string& launchJson)
    : stage_(stage),
      game_(game),
      wicket_(stage.load("Wicket")),
      readyBefore_(launcherEvents(stage.services(), kReadyEvent).size()) {
  Json init = {{"gameid", kGameId},
               {"hwnd", game.window()},
               {"time_stamp", std::to_string(epochMilliseconds())},
               {"game_version", "2.4.0"},
               {"oneSDKVersion", "1.7.0"}};
  init.update(initChanges);
  messages.clear();
  if (GSK_ENTRY(wicket_, Wicket_Start)(launchJson.c_str(), init.dump().c_str(), onMessage) != 0) {
    throw StepFailure("Wicket_Start failed");
  }
}

int Launcher::offer(int id, const std::string& text) {
  return GSK_ENTRY(wicket_, Wicket_Send)(id, text.c_str());
}

void Launcher::send(int id, const std::string& text) {
  if (const int result = offer(id, text)) {
    throw StepFailure("Wicket_Send gave " + std::to_string(result));
  }
}

void Launcher::request(int id, Json members) {
  members.emplace("hwnd", game_.window());
  members.emplace("ts", epochMilliseconds());
  send(id, members.dump());
}

LauncherMessage Launcher::next(int id) {
  const size_t index = taken_[id]++;
  await("message " + std::to_string(id), [&] { return received(id).size() > index; });
  return received(id)[index];
}

std::vector<LauncherMessage> Launcher::received(int id) const {
  std::vector<LauncherMessage> found = messages;
  std::erase_if(found, [&](const LauncherMessage& message) { return message.id != id; });
  return found;
}

void Launcher::awaitReady(size_t times) {
  awaitLauncherEvents(stage_.services(), kReadyEvent, readyBefore_ + times);
}

os::ProcessId Launcher::process() const {
  os::ProcessId found = 0;
  await("a launcher process", [&] {
    for (const os::ProcessId process : stage_.processes("Castellan")) {
      if (isChild(process)) found = process;
    }
    return found != 0;
  });
  return found;
}

void Launcher::kill() {
  const os::ProcessId id = process();
  killProcess(id);
  awaitEnd(id);
}

void Launcher::quit() {
  const os::ProcessId id = process();
  send(kQuit);
  awaitEnd(id);
  // Its last messages have woken libWicket's threads, which rest again once they are passed on.
  await("libWicket's threads", otherThreadsRest);
  game_.pump();
}

void Launcher::stop() {
  GSK_ENTRY(wicket_, Wicket_Stop)();
}

std::vector<LauncherEvent> launcherEvents(Services& services, const std::string& id) {
  std::vector<LauncherEvent> events;
  for (const Json& kvs : takenRecords(services)) {
    if (!kvs.contains("event_id") || (!id.empty() && kvs["event_id"] != id)) continue;
    events.push_back({kvs["event_id"], kvs["page_name"],
                      parseJson(kvs["extensions"].get<std::string>()).value_or(Json()), kvs});
  }
  return events;
}

std::vector<LauncherEvent> awaitLauncherEvents(Services& services, const std::string& id,
                                               size_t count) {
  await("the event " + id, [&] { return launcherEvents(services, id).size() >= count; });
  return launcherEvents(services, id);
}

std::vector<std::string> launcherLineLogs(Services& services) {
  std::vector<std::string> lines;
  for (const Json& kvs : takenRecords(services)) {
    if (const auto data = textMember(kvs, "AdditionalData")) {
      const Json pair = Json::parse(*data);
      lines.push_back(pair.value("logkey", "") + ": " + pair.value("logvaule", ""));
    } else if (const auto action = textMember(kvs, "ActionName")) {
      lines.push_back(*action);
    }
  }
  return lines;
}

}  // namespace gsk::sandbox
