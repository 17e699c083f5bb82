#include "bridge/library/process/processassist.h"

#include <nlohmann/json.hpp>

#include <atomic>

#include "bridge/library/process/process_config.h"
#include "bridge/library/process/recv/webview.h"
#include "bridge/library/process/server/server_assist.h"
#include "bridge/library/process/trellis_loader.h"
#include "common/base/guarded.h"
#include "common/base/json.h"
#include "common/base/library_start.h"

namespace gsk::tendril::ProcessAsist {
namespace {

constexpr char kVersion[] = "1.4.3.1";
constexpr char kLoggerName[] = "tendril_process";

// Guarded by the lock of ProcessConfig.
bool logFileOpen = false;

void inintLog(const std::string& userDataPath) {
  if (logFileOpen) return;
  const auto root = userDataPath.empty() ? os::moduleFolder() : std::filesystem::path(userDataPath);
  logFileOpen = log::toFile({.name = kLoggerName,
                             .file = root / "sdklogs" / "tendril_process.log",
                             .lineEnd = "\r\n",
                             .level = log::Level::Debug});
  if (logFileOpen) LOG_VERSION("version:{}", kVersion);
}

void logToConsoleWithoutFile() {
  const ProcessConfig::Locked lock;
  if (!logFileOpen) log::toConsole(kLoggerName);
}

void onProcessReady() {
  const TrellisLoader& trellis = TrellisLoader::instance();
  const auto connect = [&] {
    N7WebView::instance().Init();
    return ICPServerAssist::instance().connectServer(trellis.senderName, trellis.receiverName);
  };
  // A host that hears nothing is of no use; once it has ended the game starts another.
  if (guarded(connect, false)) return;
  LOG_ERROR("the host cannot serve the game: it ends");
  if (trellis.exit) trellis.exit();
}

}  // namespace

void setUserDataPath(const std::string& path) {
  TrellisLoader::instance();
  const ProcessConfig::Locked config;
  config->userDataPath = path;
  inintLog(path);
}

void setupGlobalConfig(const std::string& text) {
  TrellisLoader& trellis = TrellisLoader::instance();
  const std::optional<Json> config = parseJson(text);
  if (!config) return;

  logToConsoleWithoutFile();
  static std::atomic_flag setUp;
  if (setUp.test_and_set()) {
    LOG_WARN("the bridge is already set up");
    return;
  }

  const auto setting = [&](const char* name) { return textMember(*config, name).value_or(""); };
  const int64_t gameHandle = int64Member(*config, "gameHandle").value_or(0);
  if (boolMember(*config, "server").value_or(false)) {
    // Every host, the first and those started again later, inherits the environment as it is now.
    startInGame();
    ICPServerAssist::instance().init({.gameHandle = gameHandle,
                                      .crashAppId = setting("crashAppId"),
                                      .uploadUrl = setting("uploadUrl"),
                                      .appCode = setting("appCode"),
                                      .channel = setting("channel"),
                                      .subChannel = setting("subChannel")});
  } else if (trellis.initProcess) {
    trellis.senderName = setting("sender");
    trellis.receiverName = setting("receiver");
    if (trellis.initProcess(
            gameHandle, onProcessReady, [] {}, nullptr, nullptr) == trellis::kFailed) {
      LOG_ERROR("the host cannot start its windows: it ends");
    }
  }
}

}  // namespace gsk::tendril::ProcessAsist
