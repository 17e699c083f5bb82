#pragma once

#include <optional>
#include <string>

#include "launcher/login/service/captcha_exchanges.h"
#include "launcher/login/service/login_reply.h"

namespace gsk::launcher {

/** Serves one attempt, with its captcha round. */
struct RsaKeyReply {
  /** Goes before the password when that is enciphered. */
  std::string hash;
  std::string rsa_key;
};

struct PasswordCredentials {
  std::string account;
  std::string encipheredPassword;
};

bool ParseRsaKeyReplyJson(std::string_view body, RsaKeyReply& reply);

Exchange<RsaKeyReply> RsaKeyThread(const LoginContext& context);
Exchange<LoginReply> PasswordLoginThread(const LoginContext& context,
                                         const PasswordCredentials& credentials,
                                         const std::optional<SolvedCaptcha>& captcha);

}  // namespace gsk::launcher
