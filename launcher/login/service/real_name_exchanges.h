#pragma once

#include <optional>
#include <string>

#include "launcher/login/service/captcha_exchanges.h"
#include "launcher/login/service/login_reply.h"

namespace gsk::launcher {

/** This service's code for success. */
inline constexpr int kRealNameOk = 1;

struct RealNameQueryReply {
  std::string process_node;
  std::string content;
  std::string tips;
};

struct RealNameSubmitReply {
  int code = 0;
  std::string message;
  std::string deal_result;
  std::string content;
  bool is_captcha = false;
  std::string captcha_token;
  std::string challenge;
  std::string gt;
  std::string gs;

  std::string captchaPageAddress() const;
};

struct Identity {
  std::string name;
  std::string cardNumber;
};

/** True only for kRealNameOk. */
bool ParseRealNameQueryReplyJson(std::string_view body, RealNameQueryReply& reply);
bool ParseRealNameSubmitReplyJson(std::string_view body, RealNameSubmitReply& reply);

// `login` is the reply that asked for the verification.
Exchange<RealNameQueryReply> RealNameQueryThread(const LoginContext& context,
                                                 const LoginReply& login);
Exchange<RealNameSubmitReply> RealNameSubmitThread(const LoginContext& context,
                                                   const LoginReply& login,
                                                   const Identity& identity,
                                                   const std::optional<CaptchaPageResult>& captcha);

}  // namespace gsk::launcher
