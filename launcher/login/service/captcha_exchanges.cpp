#include "launcher/login/service/captcha_exchanges.h"

#include <fmt/core.h>

#include "common/base/url.h"
#include "launcher/core/net/http_client.h"
#include "launcher/login/service/reply_reader.h"

namespace gsk::launcher {

bool ParseCaptchaReplyJson(std::string_view body, CaptchaReply& reply) {
  const ReplyReader root(body);
  const ReplyReader data = root.object("data");
  reply = {.code = root.number("code"),
           .captcha_type = data.number("captcha_type"),
           .url = data.text("url"),
           .challenge = data.text("challenge"),
           .userid = data.text("userid"),
           .gs = data.text("gs"),
           .gt = data.text("gt"),
           .token = data.text("token")};
  return root.sound() && root.has("code") && root.has("data");
}

Exchange<CaptchaReply> StartCaptchaThread(const LoginContext& context) {
  const FormRequest request{.method = HttpMethod::Get,
                            .path = "/api/kst/start_captcha",
                            .envelope = Envelope::Query,
                            .form = {{"game_id", context.gameId}}};
  constexpr ExchangeEvents kEvents{.begin = "login.StartCaptchaV1_begin_post.api",
                                   .beginData = "GET",
                                   .notSent = "login.StartCaptchaV1_begin_post_failed.api",
                                   .notSentData = "GET",
                                   .badStatus = "login.StartCaptchaV1_post_failed.api",
                                   .rejected = "login.StartCaptchaV1_return_failed.api",
                                   .accepted = "login.StartCaptchaV1_return_success.api"};
  return {context, SignForm(context, request), ParseCaptchaReplyJson, kEvents};
}

Exchange<CaptchaReply> StartCaptchaV2Thread(const LoginContext& context) {
  const FormRequest request{
      .path = "/api/external/start_captcha/v2",
      .envelope = Envelope::BodyWithDevice,
      .form = {{"captcha_category", "acctAntiFraud", Parameter::Kind::Unsigned},
               {"game_id", context.gameId}}};
  constexpr ExchangeEvents kEvents{.begin = "login.send_captchav2_post_begin.api",
                                   .notSent = "login.send_captchav2_post_failed.api",
                                   .rejected = "login.send_captchav2_return_failed.api",
                                   .accepted = "login.send_captchav2_return_true.api"};
  return {context, SignForm(context, request), ParseCaptchaReplyJson, kEvents};
}

std::string CaptchaPageAddress(const CaptchaReply& captcha) {
  const std::string image =
      captcha.url.empty() ? ServiceUrl(kImageCaptchaHost, "/captcha/img") : captcha.url;
  return ServiceUrl(
      kGameSiteHost,
      fmt::format("/app/sdk/geetest_hm/?captcha_type={}&token={}&url={}&challenge={}"
                  "&gt={}&gs={}&userid={}&originPathFrom=Wkt",
                  captcha.isPuzzle() ? "1" : "img", captcha.token, percentEncode(image),
                  captcha.challenge, captcha.gt, captcha.gs, captcha.userid));
}

}  // namespace gsk::launcher
