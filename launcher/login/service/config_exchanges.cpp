#include "launcher/login/service/config_exchanges.h"

#include <fmt/core.h>

#include "common/base/text.h"
#include "launcher/core/launch_params.h"
#include "launcher/core/net/http_client.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/util/text.h"
#include "launcher/core/version.h"
#include "launcher/login/service/reply_codes.h"
#include "launcher/login/service/reply_reader.h"
#include "platform/os/machine.h"

namespace gsk::launcher {
namespace {

constexpr char kAgreementPath[] = "/api/agreement/config";

struct HelpConfigReply {
  int code = 0;
  bool hasData = false;
};

bool parseHelpConfig(std::string_view body, HelpConfigReply& reply) {
  const ReplyReader root(body);
  reply = {.code = root.number("code"), .hasData = !root.isNull("data")};
  return root.sound();
}

std::string helpPageAddress(const std::string& gameId) {
  std::string target = "/sdk/zozodu-pc?appid=" + gameId;
  if (const LaunchParams& launch = LaunchParams::current(); launch.present) {
    target += fmt::format("&channelId={}&sdk_type={}&app_ver={}&one_sdk_version={}&serverId={}",
                          launch.channelId, launch.channelId == "84" ? "4" : kSdkType, kSdkVersion,
                          launch.oneSdkVersion, launch.serverId);
  }
  const DeviceIdentity& device = CEventReporter::GetInstance().identity();
  target += fmt::format("&brand=Windows&os_version={0}&devid={1}&udid={1}&lang={2}",
                        device.osVersion, device.udid, os::uiLanguage());
  return ServiceUrl(kGameSiteHost, target);
}

}  // namespace

bool ParseAgreementConfigReplyJson(std::string_view body, AgreementConfigReply& reply) {
  const ReplyReader root(body);
  const int mode = root.object("data").number("cooperation_mode");
  reply.cooperation = mode == 1 || mode == 2;
  return root.number("code") == reply_code::kOk && root.has("data") && root.sound();
}

bool ParseCountryListReplyJson(std::string_view body, CountryListReply& reply) {
  const ReplyReader root(body);
  for (const ReplyReader& country : root.object("data").list("country_list")) {
    reply.country_list.push_back(
        {country.text("cname"), country.number("id"), country.text("country_id")});
  }
  return root.sound() && root.has("code") && root.has("data");
}

Exchange<AgreementConfigReply> AgreementConfigThread(const LoginContext& context) {
  // Unlike the other forms, not in the order of its names.
  const FormRequest request{.host = kSdkAppHost,
                            .path = kAgreementPath,
                            .envelope = Envelope::Query,
                            .signing = Signing::FormEncoded,
                            .form = {{"api_version", "1.0"},
                                     {"channel_id", "1"},
                                     {"game_id", context.gameId},
                                     {"merchant_id", "0"},
                                     {"request_id", toLower(MakeGuidText())},
                                     {"req_method", kAgreementPath},
                                     {"sdk_type", kSdkType},
                                     {"sdk_ver", kSdkVersion},
                                     {"server_id", "0"},
                                     {"timestamp", GetTimestampMsText()}}};
  constexpr ExchangeEvents kEvents{.begin = "login.begin_post_agreement.api",
                                   .beginData = "post",
                                   .notSent = "login.post_agreement_failed.api",
                                   .notSentData = "post",
                                   .badStatus = "login.post_agreement_failed_code.api",
                                   .rejected = "login.agreement_return_error.api",
                                   .accepted = "login.agreement_return_success.api"};
  return {context, SignForm(context, request), ParseAgreementConfigReplyJson, kEvents};
}

Exchange<CountryListReply> CountryListThread(const LoginContext& context) {
  const FormRequest request{.method = HttpMethod::Get,
                            .path = "/api/external/country/list",
                            .envelope = Envelope::Query,
                            .form = {{"game_id", context.gameId},
                                     {"sdk_ver", kSdkVersion},
                                     {"timestamp", GetTimestampMsText()}}};
  constexpr ExchangeEvents kEvents{.begin = "login.get_country_list_begin_post.api",
                                   .beginData = "GET",
                                   .notSent = "login.get_country_list_post_error.api",
                                   .rejected = "login.get_country_list_return_failed.api",
                                   .accepted = "login.get_country_list_return_success.api"};
  return {context, SignForm(context, request), ParseCountryListReplyJson, kEvents};
}

std::function<std::string(const std::stop_token&)> ZoZoduConfigThread(const LoginContext& context) {
  const std::string url =
      ServiceUrl(kCustomerServiceHost, "/cs/api/h5/init.config?game_id=" + context.gameId);
  constexpr ExchangeEvents kEvents{.notSent = "login.realname_zozodu_request.api",
                                   .badStatusData = "failed",
                                   .rejected = "login.realname_zozodu_retrun_failed.api"};
  const Exchange exchange(context, PostSignedJson(url, std::nullopt, {}), parseHelpConfig, kEvents);

  return [exchange, page = helpPageAddress(context.gameId)](const std::stop_token& stop) {
    const Outcome<HelpConfigReply> outcome = exchange(stop);
    if (!outcome.accepted()) return std::string();
    if (outcome.reply.code != reply_code::kOk) {
      ReportLoginEvent(exchange.openTime, "login.realname_zozodu_closed.api", outcome.url, "");
      return std::string();
    }
    const bool open = outcome.reply.hasData;
    ReportLoginEvent(
        exchange.openTime,
        open ? "login.realname_zozodu_data_success.api" : "login.realname_zozodu_data_error.api",
        outcome.url, outcome.body);
    return open ? page : std::string();
  };
}

}  // namespace gsk::launcher
