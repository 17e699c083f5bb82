#include "launcher/web/captcha_result.h"

#include "launcher/core/json.h"

namespace gsk::launcher {

CaptchaPageResult ParseCaptchaPageJson(std::string_view text) {
  const auto json = ParseJson(text);
  if (!json || !json->isObject()) return {};
  return {.ok = true,
          .captcha_type = TextMember(*json, "captcha_type"),
          .status = IntMember(*json, "status"),
          .challenge = TextMember(*json, "challenge"),
          .validate = TextMember(*json, "validate"),
          .seccode = TextMember(*json, "seccode"),
          .userid = TextMember(*json, "userid"),
          .captcha = TextMember(*json, "captcha"),
          .token = TextMember(*json, "token"),
          .url = TextMember(*json, "url")};
}

}  // namespace gsk::launcher
