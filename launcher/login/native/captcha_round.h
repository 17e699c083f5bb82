#pragma once

#include <functional>

#include "launcher/login/native/login_frame.h"
#include "launcher/login/service/captcha_exchanges.h"

namespace gsk::launcher {

/** The kind of request that a captcha holds up. */
enum class CaptchaPurpose { PasswordLogin, OneTimeCode };

/** Fetches a captcha and shows it. Calls `resend` if the player passes it. */
void StartCaptchaRound(LoginFrame& frame, CaptchaPurpose purpose,
                       std::function<void(const SolvedCaptcha&)> resend);

}  // namespace gsk::launcher
