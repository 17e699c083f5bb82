#pragma once

#include <optional>
#include <string>

#include "launcher/login/service/captcha_exchanges.h"
#include "launcher/login/service/login_reply.h"

// Login with a one-time code that is sent to a phone.
namespace gsk::launcher {

struct PhoneNumber {
  /** Without "+". */
  std::string callingCode;
  std::string number;
};

struct OtpSendReply {
  int code = -1;
  std::string message;
  /** Ties the login to this sending. */
  std::string captcha_key;
};

struct CodeCredentials {
  PhoneNumber phone;
  std::string code;
  std::string captchaKey;
};

bool ParseOtpSendReplyJson(std::string_view body, OtpSendReply& reply);

Exchange<OtpSendReply> OtpSendThread(const LoginContext& context, const PhoneNumber& phone,
                                     const std::optional<SolvedCaptcha>& captcha);
Exchange<LoginReply> OtpLoginThread(const LoginContext& context, const CodeCredentials& credentials,
                                    const std::optional<SolvedCaptcha>& captcha);

}  // namespace gsk::launcher
