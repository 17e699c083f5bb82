#include "launcher/login/service/qr_exchanges.h"

#include <fmt/core.h>

#include "common/base/redact.h"
#include "launcher/core/util/text.h"
#include "launcher/login/service/reply_reader.h"
#include "platform/os/machine.h"

namespace gsk::launcher {
namespace {

constexpr char kAppLink[] = "tavgame://portal/auth/login/qrcode";

FormRequest pollRequest(const LoginContext& context, const std::string& ticket, Signing signing) {
  return {.path = "/api/kst/qrcode/login/status/poll",
          .envelope = Envelope::BodyWithDevice,
          .signing = signing,
          .form = {{"game_id", context.gameId},
                   {"is_gov_ver", "1"},
                   {"merchant_id", context.merchantId},
                   {"ticket", ticket},
                   {"timestamp", GetTimestampSecText()},
                   {"zone_id", context.zoneId}}};
}

}  // namespace

std::string QrGenerateReply::qrText(QrApp app) const {
  if (app == QrApp::Game) return fmt::format("{}?{}", kAppLink, ticket);
  return fmt::format("{}?ticket={}&fromNative={}&id={}", redirect_url, ticket, kAppLink,
                     game_base_id);
}

bool ParseQrGenerateReplyJson(std::string_view body, QrGenerateReply& reply) {
  const ReplyReader root(body);
  if (!root.has("code") || root.number("code") != reply_code::kOk) return false;
  reply.ticket = root.text("ticket");
  reply.redirect_url = root.text("redirect_url");
  reply.game_base_id = root.number64("game_base_id");
  reply.polymer_qrcode_switch = root.flag("polymer_qrcode_switch");
  for (const ReplyReader& app : root.list("support_app_list")) {
    reply.support_app_list.push_back(
        {app.text("app_name"), app.text("app_icon_url"), app.number("app_type")});
  }
  // The text for the game's app holds it under no name by which it could be masked.
  rememberSecret(reply.ticket);
  return root.sound();
}

Exchange<QrGenerateReply> QrDlgGenerateThread(const LoginContext& context) {
  const FormRequest request{
      .path = "/api/kst/qrcode/login/generate",
      .envelope = Envelope::BodyWithDevice,
      .signing = Signing::PercentEncoded,
      .form = {{"game_id", context.gameId}, {"timestamp", GetTimestampSecText()}}};
  return {context, SignForm(context, request), ParseQrGenerateReplyJson};
}

Exchange<QrGenerateReply> QrGenerateThread(const LoginContext& context) {
  Exchange<QrGenerateReply> exchange = QrDlgGenerateThread(context);
  exchange.events = {.begin = "login.get_qr_begin_send.api",
                     .notSent = "login.get_qr_send_failed.api",
                     .rejected = "login.get_qr_return_error.api",
                     .accepted = "login.get_qr_return_true.api"};
  return exchange;
}

Exchange<QrPollReply> QrDlgPollThread(const LoginContext& context, const std::string& ticket) {
  const FormRequest request = pollRequest(context, ticket, Signing::PercentEncoded);
  return {context, SignForm(context, request), ParseQrPollReplyJson};
}

Exchange<QrPollReply> QrPollThread(const LoginContext& context, const std::string& ticket) {
  FormRequest request = pollRequest(context, ticket, Signing::Raw);
  MergeByName(request.form, {{"ad_info", context.adInfo, Parameter::Kind::Encoded},
                             {"mac_id", os::macAddress()}});
  constexpr ExchangeEvents kEvents{.begin = "login.get_qr_status_begin_send.api",
                                   .notSent = "login.get_qr_status_send_failed.api",
                                   .rejected = "login.get_qr_status_return_error.api",
                                   .accepted = "login.get_qr_status_return_true.api"};
  return {context, SignForm(context, request), ParseQrPollReplyJson, kEvents};
}

}  // namespace gsk::launcher
