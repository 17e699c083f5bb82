#include "launcher/core/crash/crash_dump.h"

#include <fmt/chrono.h>

#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/base/text.h"
#include "launcher/core/crash/dump_uploader.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/util/text.h"
#include "launcher/core/version.h"
#include "platform/os/crash_handler.h"
#include "platform/os/files.h"
#include "platform/os/module.h"
#include "platform/os/safe_name.h"

namespace gsk::launcher {
namespace {

constexpr char kReportOption[] = "--report-crash";
constexpr char kProduct[] = "TavGamePlatform";
constexpr char kArchitecture[] = "64";

/** Leaves room for the rest of a file name. */
constexpr size_t kLongestGameId = 40;

/** The arguments of the reporting process. */
enum Argument : size_t { kProgram, kOption, kContext, kDumpPath, kCrashTime, kArgumentCount };

struct CrashGame {
  std::mutex mutex;
  std::string id = "null";
};

CrashGame& crashGame() {
  static Immortal<CrashGame> game;
  return *game;
}

std::string nameOf(const std::string& gameId) {
  return os::safePathComponent(truncateUtf8(gameId, kLongestGameId));
}

// What the reporting process needs to speak as this one would have.
std::string context(const std::string& gameId) {
  const LaunchParams& launch = LaunchParams::current();
  return WriteJson(JsonObject({{"gameId", launch.gameId},
                               {"gameVersion", launch.gameVersion},
                               {"traceId", launch.traceId},
                               {"channelId", launch.channelId},
                               {"oneSDKVersion", launch.oneSdkVersion},
                               {"uid", CEventReporter::GetInstance().userId()},
                               {"crashGameId", gameId}}));
}

void updatePlan() {
  const auto temp = os::privateTempFolder();
  if (!temp) {
    LOG_ERROR("no private temporary folder: a crash leaves no dump");
    return;
  }
  const std::lock_guard lock(crashGame().mutex);
  const std::string& gameId = crashGame().id;
  const std::string prefix = fmt::format("{}-v{}-{}-", kProduct, kSdkVersion, nameOf(gameId));
  os::handleCrashes({.pathPrefix = *temp / kProduct / prefix,
                     .pathSuffix = "-" + MakeGuidText() + ".dmp",
                     .reporter = os::modulePath(),
                     .arguments = {kReportOption, context(gameId)}});
}

}  // namespace

void InstallCrashHandler() {
  CEventReporter::GetInstance().OnUserIdChanged(updatePlan);
  updatePlan();
}

void SetCrashGameId(const std::string& gameId) {
  {
    const std::lock_guard lock(crashGame().mutex);
    crashGame().id = gameId;
  }
  updatePlan();
}

bool ReportCrashIfAsked(const std::vector<std::string>& arguments) {
  if (arguments.size() != kArgumentCount || arguments[kOption] != kReportOption) return false;
  const JsonValue crashed = ParseJson(arguments[kContext]).value_or(JsonValue());
  const std::string gameId = TextMember(crashed, "crashGameId");
  const std::filesystem::path dump = arguments[kDumpPath];
  const int64_t time = parseInteger(arguments[kCrashTime]).value_or(0);

  CEventReporter& reporter = CEventReporter::GetInstance();
  reporter.SetContext(LaunchParams::parse(arguments[kContext]));
  reporter.SetUserId(TextMember(crashed, "uid"));
  reporter.OpenLogDatabase();
  reporter.ReportCustom("game_platform_exe.create_dump_file.api", "game_platform_exe",
                        WriteJson(JsonObject({{"filename", dump.string()},
                                              {"gameid", gameId},
                                              {"productname", kArchitecture},
                                              {"ts", time}})),
                        CEventReporter::Delivery::Now);
  reporter.Shutdown();

  if (const auto uploader = CreateDumpUploader()) {
    uploader->PutObject(
        dump, fmt::format("tool/kestrel/wicket_dmp/{}/{}/{:%Y%m%d}/{}/{}", nameOf(gameId),
                          kArchitecture, LocalTime(time), kSdkVersion, dump.filename().string()));
  }
  return true;
}

}  // namespace gsk::launcher
