#include "launcher/accounts/login_events.h"

#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/telemetry/stage_times.h"

namespace gsk::launcher {

void ReportAntiLoginEvent(AntiLoginStep step, int64_t stageTime, int64_t startTime) {
  const StageTimes times{startTime, stageTime};
  switch (step) {
    case AntiLoginStep::Refused:
      return ReportEvent("anti_login.result.api", times.withCost());
    case AntiLoginStep::NoticeShown:
      return ReportEvent("anti_login.window.show", times.withCosts());
    case AntiLoginStep::NoticeConfirmed:
      return ReportEvent("anti_login.ok.click", times.withCosts());
  }
}

void ReportNativeLoginSuccess(int loginType, int64_t uid, const std::string& gameOpenId,
                              int64_t startTime) {
  ReportEvent("natcive_login.success.api",
              StageTimes{startTime}.withCost(
                  JsonObject({{"type", loginType}, {"uid", uid}, {"gameopenid", gameOpenId}})));
}

void ReportAccountClosingEvent(AccountClosingStep step, int64_t uid, const std::string& gameOpenId,
                               int64_t startTime) {
  const bool shown = step == AccountClosingStep::Shown;
  ReportEvent(
      shown ? "account_close_ing.window.show" : "account_close_ing.ok.click",
      StageTimes{startTime}.withCost(JsonObject({{"uid", uid}, {"gameopenid", gameOpenId}})));
}

}  // namespace gsk::launcher
