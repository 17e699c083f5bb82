#include "launcher/login/service/code_exchanges.h"

#include "launcher/login/service/reply_reader.h"
#include "platform/os/machine.h"

namespace gsk::launcher {
namespace {

void addCaptcha(Form& form, const SolvedCaptcha& captcha) {
  MergeByName(form, {{"challenge", captcha.page.challenge},
                     {"ctoken", captcha.asked.token},
                     {"img_code", captcha.page.captcha},
                     {"seccode", captcha.page.seccode},
                     {"validate", captcha.page.validate}});
}

}  // namespace

bool ParseOtpSendReplyJson(std::string_view body, OtpSendReply& reply) {
  const ReplyReader root(body);
  reply = {.code = root.number("code"),
           .message = root.text("message"),
           .captcha_key = root.object("data").text("captcha_key")};
  return root.sound() && root.has("code");
}

Exchange<OtpSendReply> OtpSendThread(const LoginContext& context, const PhoneNumber& phone,
                                     const std::optional<SolvedCaptcha>& captcha) {
  FormRequest request{.path = "/api/kst/otp/send",
                      .envelope = Envelope::BodyWithDevice,
                      .form = {{"country_code", phone.callingCode},
                               {"game_id", context.gameId},
                               {"otp_channel_category", "tel"},
                               {"otp_channel_no", phone.number},
                               {"otp_type", "login"}}};
  if (captcha) addCaptcha(request.form, *captcha);
  constexpr ExchangeEvents kEvents{.begin = "login.send_otp_begin_post.api",
                                   .notSent = "login.send_otp_post_failed.api",
                                   .rejected = "login.send_otp_return_failed.api",
                                   .accepted = "login.send_otp_return_success.api"};
  return {context, SignForm(context, request), ParseOtpSendReplyJson, kEvents};
}

Exchange<LoginReply> OtpLoginThread(const LoginContext& context, const CodeCredentials& credentials,
                                    const std::optional<SolvedCaptcha>& captcha) {
  FormRequest request{.path = "/api/kst/otp/login",
                      .envelope = Envelope::BodyWithDevice,
                      .form = {{"ad_info", context.adInfo, Parameter::Kind::Encoded},
                               {"captcha_key", credentials.captchaKey},
                               {"country_code", credentials.phone.callingCode},
                               {"game_id", context.gameId},
                               {"mac_id", os::macAddress()},
                               {"mobile", credentials.phone.number},
                               {"otp", credentials.code}}};
  if (captcha) addCaptcha(request.form, *captcha);
  constexpr ExchangeEvents kEvents{.begin = "login.otp_login_begin_send.api",
                                   .notSent = "login.otp_login_send_failed.api",
                                   .badStatus = nullptr};
  return {context, SignForm(context, request), ParseOtpLoginReplyJson, kEvents};
}

}  // namespace gsk::launcher
