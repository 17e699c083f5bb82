#include "launcher/login/service/real_name_exchanges.h"

#include <fmt/core.h>

#include "common/base/settings.h"
#include "common/base/text.h"
#include "launcher/core/net/http_client.h"
#include "launcher/core/util/digests.h"
#include "launcher/login/service/reply_reader.h"

namespace gsk::launcher {
namespace {

std::string ReplaceBreakTags(std::string_view text) {
  return replaceAll(text, "<br/>", "\n");
}

/** This service may send its code as a text. */
std::optional<int> codeOf(const ReplyReader& root) {
  const auto code = parseInteger(root.text("code"));
  return code ? AsInt(*code) : std::nullopt;
}

std::string publicKey(const char* setting) {
  return Settings::instance().key(setting).value_or("");
}

ServiceCall callFor(const LoginContext& context, const LoginReply& login, const char* path,
                    JsonParameters parameters = {}) {
  parameters.insert({{"api_version", "1.0"},
                     {"user_token", login.access_key},
                     {"platform", "h5"},
                     {"uid", std::to_string(login.uid)},
                     {"game_id", context.gameId}});
  return PostSignedJson(ServiceUrl(kRealNameHost, path), publicKey("real_name_sign_key"),
                        std::move(parameters));
}

}  // namespace

std::string RealNameSubmitReply::captchaPageAddress() const {
  return ServiceUrl(kRealNameCaptchaHost,
                    fmt::format("/app/sdk/geetest_hm/?captcha_type=1&userid={}&challenge={}&gs={}"
                                "&gt={}&originPathFrom=Wkt",
                                captcha_token, challenge, gs, gt));
}

bool ParseRealNameQueryReplyJson(std::string_view body, RealNameQueryReply& reply) {
  const ReplyReader root(body);
  const ReplyReader data = root.object("data");
  reply = {.process_node = data.text("process_node"),
           .content = ReplaceBreakTags(data.text("content")),
           .tips = ReplaceBreakTags(data.text("tips"))};
  return codeOf(root) == kRealNameOk && root.sound();
}

bool ParseRealNameSubmitReplyJson(std::string_view body, RealNameSubmitReply& reply) {
  const ReplyReader root(body);
  const ReplyReader data = root.object("data");
  const std::optional<int> code = codeOf(root);
  reply = {.code = code.value_or(0),
           .message = root.text("message"),
           .deal_result = data.text("deal_result"),
           .content = ReplaceBreakTags(data.text("content")),
           .is_captcha = data.flag("is_captcha"),
           .captcha_token = data.text("captcha_token"),
           .challenge = data.text("challenge"),
           .gt = data.text("gt"),
           .gs = data.text("gs")};
  return code && root.sound();
}

Exchange<RealNameQueryReply> RealNameQueryThread(const LoginContext& context,
                                                 const LoginReply& login) {
  constexpr ExchangeEvents kEvents{.notSent = "login.get_realname_notice_post.api",
                                   .badStatusData = "failed",
                                   .rejected = "login.get_realname_notice_return_error.api",
                                   .accepted = "login.get_realname_notice_return_success.api"};
  return {context, callFor(context, login, "/passport/pre/h5/realName/process/query"),
          ParseRealNameQueryReplyJson, kEvents};
}

Exchange<RealNameSubmitReply> RealNameSubmitThread(
    const LoginContext& context, const LoginReply& login, const Identity& identity,
    const std::optional<CaptchaPageResult>& captcha) {
  const auto name = RsaEncryptBase64(PublicKeyPem(publicKey("real_name_name_key")), identity.name);
  const auto number =
      RsaEncryptBase64(PublicKeyPem(publicKey("real_name_id_key")), identity.cardNumber);

  JsonParameters parameters{{"cert_name", name.value_or("")}, {"id_card", number.value_or("")}};
  if (captcha) {
    parameters.insert({{"captcha_token", captcha->userid},
                       {"captcha_type", "gee"},
                       {"challenge", captcha->challenge},
                       {"seccode", captcha->seccode},
                       {"validate", captcha->validate}});
  }
  ServiceCall call = callFor(context, login, "/passport/pre/h5/realName/submit", parameters);
  call.complete = call.complete && name && number;
  return {context, std::move(call), ParseRealNameSubmitReplyJson};
}

}  // namespace gsk::launcher
