#include "launcher/login/service/password_exchanges.h"

#include "launcher/core/util/text.h"
#include "launcher/core/version.h"
#include "launcher/login/service/reply_reader.h"
#include "platform/os/machine.h"

namespace gsk::launcher {

using enum Parameter::Kind;

bool ParseRsaKeyReplyJson(std::string_view body, RsaKeyReply& reply) {
  const ReplyReader root(body);
  reply = {.hash = root.text("hash"), .rsa_key = root.text("rsa_key")};
  return root.number("code") == reply_code::kOk && root.sound();
}

Exchange<RsaKeyReply> RsaKeyThread(const LoginContext& context) {
  const FormRequest request{.path = "/api/kst/rsa",
                            .envelope = Envelope::Query,
                            .signing = Signing::FormEncoded,
                            .form = {{"game_id", context.gameId},
                                     {"sdk_ver", kSdkVersion},
                                     {"timestamp", GetTimestampMsText()}}};
  constexpr ExchangeEvents kEvents{.begin = "login.login_rsa_post.api",
                                   .beginData = "post",
                                   .notSent = "login.login_rsa_post_failed.api",
                                   .notSentData = "post",
                                   .badStatus = "login.post_rsa_failed_code.api",
                                   .rejected = "login.login_rsa_return_error.api",
                                   .accepted = "login.login_rsa_return_success.api"};
  return {context, SignForm(context, request), ParseRsaKeyReplyJson, kEvents};
}

Exchange<LoginReply> PasswordLoginThread(const LoginContext& context,
                                         const PasswordCredentials& credentials,
                                         const std::optional<SolvedCaptcha>& captcha) {
  FormRequest request{.path = "/api/kst/login",
                      .envelope = Envelope::QueryWithDevice,
                      .form = {{"ad_info", context.adInfo, Encoded},
                               {"game_id", context.gameId},
                               {"is_gov_ver", "1"},
                               {"mac_id", os::macAddress()},
                               {"pwd", credentials.encipheredPassword, Encoded},
                               {"sdk_ver", kSdkVersion},
                               {"timestamp", GetTimestampMsText()},
                               {"user_id", credentials.account, Encoded}}};
  if (captcha) {
    MergeByName(request.form, {{"captcha_code", captcha->page.captcha},
                               {"captcha_type", captcha->asked.isPuzzle() ? "1" : "2"},
                               {"challenge", captcha->page.challenge},
                               {"gt_user_id", captcha->page.userid},
                               {"image_token", captcha->page.token},
                               {"seccode", captcha->page.seccode, Encoded},
                               {"validate", captcha->page.validate}});
  }
  constexpr ExchangeEvents kEvents{.begin = "login.post_zm_login_begin.api",
                                   .accepted = "login.post_zm_login_success.api"};
  return {context, SignForm(context, request), ParseLoginReplyJson, kEvents};
}

}  // namespace gsk::launcher
