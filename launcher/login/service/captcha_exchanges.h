#pragma once

#include <string>

#include "launcher/login/service/exchange.h"
#include "launcher/web/captcha_result.h"

namespace gsk::launcher {

struct CaptchaReply {
  int code = -1;
  /** 1 for a puzzle; anything else is a picture to read. */
  int captcha_type = -1;
  std::string url;
  std::string challenge;
  std::string userid;
  std::string gs;
  std::string gt;
  std::string token;

  bool isPuzzle() const { return captcha_type == 1; }
};

/** What a request that was held up by a captcha carries when it is sent again. */
struct SolvedCaptcha {
  CaptchaReply asked;
  CaptchaPageResult page;
};

bool ParseCaptchaReplyJson(std::string_view body, CaptchaReply& reply);

/** For the password login. */
Exchange<CaptchaReply> StartCaptchaThread(const LoginContext& context);
/** For sending a one-time code and logging in with it. */
Exchange<CaptchaReply> StartCaptchaV2Thread(const LoginContext& context);

std::string CaptchaPageAddress(const CaptchaReply& captcha);

}  // namespace gsk::launcher
