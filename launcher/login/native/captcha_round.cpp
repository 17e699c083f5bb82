#include "launcher/login/native/captcha_round.h"

#include "launcher/login/error_texts.h"

namespace gsk::launcher {
namespace {

struct RoundKind {
  Exchange<CaptchaReply> (*start)(const LoginContext&);
  const char* failureText;
  const char* loginType;
  const char* step;
};

constexpr RoundKind kPasswordRound{StartCaptchaThread, kNetworkErrorText, "account_login",
                                   "account_login"};
constexpr RoundKind kCodeRound{StartCaptchaV2Thread, kNetworkTroubleText, "phone_login",
                               "send_otp"};

}  // namespace

void StartCaptchaRound(LoginFrame& frame, CaptchaPurpose purpose,
                       std::function<void(const SolvedCaptcha&)> resend) {
  const RoundKind kind = purpose == CaptchaPurpose::PasswordLogin ? kPasswordRound : kCodeRound;
  frame.submit(kind.start(frame.context()), [&frame, kind,
                                             resend = std::move(resend)](const auto& outcome) {
    if (!outcome.accepted()) return frame.ShowToast(kind.failureText);
    const CaptchaReply& asked = outcome.reply;
    if (asked.code != reply_code::kOk) return;
    const auto page = frame.runCaptchaPage(CaptchaPageAddress(asked), kind.loginType, kind.step);
    if (page) resend({asked, *page});
  });
}

}  // namespace gsk::launcher
