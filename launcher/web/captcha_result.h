#pragma once

#include <string>
#include <string_view>

namespace gsk::launcher {

/** What the captcha page hands to "submitCaptcha". */
struct CaptchaPageResult {
  /** The page's text was a JSON object, which counts as a passed captcha. */
  bool ok = false;
  std::string captcha_type;
  int status = 0;
  std::string challenge;
  std::string validate;
  std::string seccode;
  std::string userid;
  std::string captcha;
  std::string token;
  std::string url;
};

CaptchaPageResult ParseCaptchaPageJson(std::string_view text);

}  // namespace gsk::launcher
