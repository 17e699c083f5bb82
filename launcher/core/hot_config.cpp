#include "launcher/core/hot_config.h"

#include "launcher/core/net/http_client.h"
#include "launcher/core/telemetry/event_reporter.h"

namespace gsk::launcher {
namespace {

constexpr char kPath[] = "/tool/kestrel/sdkHotConfig_pc_v2.json";

const JsonValue& entryOf(const JsonValue& list, const std::string& gameId) {
  for (const JsonValue& entry : list) {
    if (TextMember(entry, "gameId") == gameId) return entry;
  }
  return JsonValue::nullSingleton();
}

}  // namespace

std::optional<HotConfig> GetConfigInfoSync(const std::string& gameId, const std::stop_token& stop) {
  const auto report = [&](const char* outcome) {
    if (!stop.stop_requested())
      CEventReporter::GetInstance().ReportSdkLog("GetConfigInfoSync", outcome);
  };
  CWinHttpClient client(ServiceUrl("hot_config", kPath), BuildFormHeaders());
  client.SetStopToken(stop);
  if (!client.SendRequest(HttpMethod::Get)) {
    report("RequestFailed");
    return std::nullopt;
  }
  const std::optional<JsonValue> json = ParseJson(client.GetBody());
  if (!json) return std::nullopt;

  HotConfig config;
  const JsonValue& entry = entryOf(Member(*json, "nativeLoginType"), gameId);
  // An entry that names no type must not leave the game without any login window.
  config.loginType = AsInt(Member(entry, "loginType")).value_or(config.loginType);
  report("RequestSuccess");
  return config;
}

}  // namespace gsk::launcher
