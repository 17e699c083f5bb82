#include "launcher/login/cache/auto_login_request.h"

#include "common/base/clock.h"
#include "common/base/redact.h"
#include "launcher/core/net/http_client.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/util/text.h"
#include "launcher/core/version.h"
#include "launcher/login/error_texts.h"
#include "launcher/login/login_result.h"
#include "launcher/login/service/exchange.h"
#include "platform/os/machine.h"

namespace gsk::launcher {
namespace {

constexpr int kNoReply = -99999;
constexpr int kHighestAlertingStatus = 2;

ServiceCall autoLoginCall(const LoginContext& context, const std::string& accessKey) {
  return SignForm(context, {.path = "/api/kst/auto.login",
                            .envelope = Envelope::QueryWithDevice,
                            .signing = Signing::PercentEncoded,
                            .form = {{"game_id", context.gameId},
                                     {"access_key", accessKey},
                                     {"is_gov_ver", "1"},
                                     {"mac_id", os::macAddress()},
                                     {"sdk_ver", kSdkVersion},
                                     {"timestamp", GetTimestampMsText()},
                                     {"ad_info", context.adInfo, Parameter::Kind::Encoded}}});
}

}  // namespace

CAutoLoginRequest::CAutoLoginRequest(LoginContext context, std::string accessKey,
                                     std::string platform, std::string category)
    : context_(std::move(context)),
      accessKey_(std::move(accessKey)),
      platform_(std::move(platform)),
      category_(std::move(category)) {
  reply_.code = kNoReply;
  rememberSecret(accessKey_);
}

bool CAutoLoginRequest::Run() {
  report(".request.api");
  const Transcript sent = Send(autoLoginCall(context_, accessKey_));
  if (sent.ending == Ending::NotSent) {
    report(".request_failed.api", JsonObject({{"url", sent.url}}));
    return false;
  }
  // The body counts whatever the status.
  answered_ = ParseAutoLoginReplyJson(sent.body, reply_);
  if (!answered_) {
    report(".json_failed.api",
           JsonObject({{"url", sent.url}, {"http_code", std::to_string(sent.status)}}));
    return false;
  }
  report(".request_success.api", JsonObject({{"url", sent.url}}));
  if (reply_.code != reply_code::kOk) return false;

  account_ = AccountOf(reply_, context_.gameId, platform_);
  account_.access_key = accessKey_;
  resultJson_ = AdoptLogin(account_, reply_.game_open_id_enable);
  return true;
}

std::string CAutoLoginRequest::GetErrorMessage() const {
  return answered_ ? AutoLoginErrorText(reply_) : kNetworkErrorText;
}

std::string CAutoLoginRequest::GetLimitAlertMessage() const {
  return answered_ ? reply_.limitAlert(kHighestAlertingStatus) : "";
}

std::string CAutoLoginRequest::complaint() const {
  const std::string alert = GetLimitAlertMessage();
  return alert.empty() ? GetErrorMessage() : alert;
}

void CAutoLoginRequest::report(const char* step, JsonValue properties) const {
  properties["stage_costcost"] = epochMilliseconds() - context_.openTime;
  ReportEvent(category_ + step, context_.times().withCost(std::move(properties)));
}

}  // namespace gsk::launcher
