#pragma once

#include <cstdint>
#include <string>

// Events that several ways of logging in share. Times are milliseconds since 1970.
namespace gsk::launcher {

/** A login that the play-time rules refuse. */
enum class AntiLoginStep { Refused, NoticeShown, NoticeConfirmed };
void ReportAntiLoginEvent(AntiLoginStep step, int64_t stageTime, int64_t startTime);

void ReportNativeLoginSuccess(int loginType, int64_t uid, const std::string& gameOpenId,
                              int64_t startTime);

/** The notice that an account is being closed. */
enum class AccountClosingStep { Shown, Confirmed };
void ReportAccountClosingEvent(AccountClosingStep step, int64_t uid, const std::string& gameOpenId,
                               int64_t startTime);

}  // namespace gsk::launcher
