#include "launcher/login/service/login_context.h"

#include "common/base/clock.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/util/cache_folders.h"

namespace gsk::launcher {

std::filesystem::path LoginContext::cacheFolder() const {
  return AccountCacheFolder(gameId, cacheDir).value_or("");
}

void ReportLoginEvent(int64_t openTime, const std::string& eventId, const std::string& url,
                      const std::string& data) {
  const JsonValue extra =
      JsonObject({{"cost", epochMilliseconds() - openTime}, {"url", url}, {"data", data}});
  CEventReporter::GetInstance().ReportCustom(eventId, "login", WriteJson(extra));
}

}  // namespace gsk::launcher
