#include "sandbox/stage/bridge.h"

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <csignal>

#include "gsk/tendril.h"
#include "platform/os/files.h"
#include "sandbox/stage/log_tail.h"
#include "sandbox/stage/programs.h"

namespace gsk::sandbox {

Bridge::Bridge(Stage& stage, PlainGame& game)
    : stage_(stage), game_(game), library_(stage.load("Tendril")) {
  TENDRIL(*this, PlatformSDK_SetUserDataPath)(stage.userData().c_str());
  game.everyFrame(TENDRIL(*this, GlasswingTickEvent));
}

void Bridge::setUp(const std::string& members) {
  Json config{{"server", true}, {"gameHandle", game_.window()}};
  config.update(Json::parse(members));
  TENDRIL(*this, PlatformSDK_SetupGlobalConfig)(nullptr, config.dump().c_str(), nullptr);
}

void Bridge::start() {
  setUp();
  awaitHost();
}

// The red-dot query is the one call that every host answers, whatever libraries it has.
void Bridge::awaitHost() {
  await("the Tendril host", [this] {
    const char* state = TENDRIL(*this, BulletinSDK_GetRedDotState)("");
    const bool answered = state != nullptr;
    TENDRIL(*this, GlasswingNativeStringFree)(state);
    return answered;
  });
}

os::ProcessId Bridge::host() const {
  std::vector<os::ProcessId> hosts;
  await("one host process", [&] { return (hosts = stage_.processes("Tendril")).size() == 1; });
  return hosts.front();
}

void Bridge::killHost() {
  const os::ProcessId lost = host();
  const LogTail since(logFile());
  killProcess(lost);
  await("the game to notice the lost host",
        [&] { return since.text().find(" client process exit ") != std::string::npos; });
}

os::ProcessId Bridge::suspendHost() const {
  const os::ProcessId process = host();
  ::kill(process, SIGSTOP);
  siginfo_t stopped{};
  ::waitid(P_PID, process, &stopped, WSTOPPED);
  return process;
}

std::filesystem::path Bridge::logFile() const {
  return stage_.userData() / "sdklogs/tendril_process.log";
}

std::string Bridge::log() const {
  return os::readFile(logFile()).value_or("");
}

size_t Bridge::logged(const std::string& text) const {
  const std::string lines = log();
  size_t count = 0;
  for (size_t at = 0; (at = lines.find(text, at)) != std::string::npos; at += text.size()) ++count;
  return count;
}

}  // namespace gsk::sandbox
