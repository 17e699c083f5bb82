#pragma once

#include <functional>
#include <string>

#include "launcher/accounts/login_events.h"
#include "launcher/login/service/login_context.h"

// Two refusals are tracked around their notice, whichever window shows it.
namespace gsk::launcher {

inline void NoticePlayLimit(const LoginContext& context, const std::function<void()>& show) {
  const int64_t now = epochMilliseconds();
  ReportAntiLoginEvent(AntiLoginStep::Refused, now, context.requestTime);
  ReportAntiLoginEvent(AntiLoginStep::NoticeShown, now, context.requestTime);
  show();
  ReportAntiLoginEvent(AntiLoginStep::NoticeConfirmed, now, context.requestTime);
}

inline void NoticeAccountClosing(const LoginContext& context, int64_t uid,
                                 const std::string& gameOpenId, const std::function<void()>& show) {
  ReportAccountClosingEvent(AccountClosingStep::Shown, uid, gameOpenId, context.requestTime);
  show();
  ReportAccountClosingEvent(AccountClosingStep::Confirmed, uid, gameOpenId, context.requestTime);
}

}  // namespace gsk::launcher
