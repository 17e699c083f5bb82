#include "launcher/app/requests/pay_check.h"

#include <fmt/core.h>

#include "common/base/crypto.h"
#include "common/base/url.h"
#include "launcher/core/net/http_client.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/telemetry/stage_times.h"
#include "launcher/core/util/text.h"

namespace gsk::launcher {
namespace {

constexpr int kTries = 3;

std::string signedAddress(const PayOrderRequest& order, const std::string& oneSdkVersion) {
  const std::string head = fmt::format("access_key={}&game_id={}", percentEncode(order.accessKey),
                                       percentEncode(order.gameId));
  const std::string money = "&money=" + percentEncode(order.amount);
  const std::string tail =
      fmt::format("&timestamp={}&uid={}", GetTimestampSecText(), percentEncode(order.uid));
  const std::string openId =
      order.gameOpenId.empty() ? "" : "&game_open_id=" + percentEncode(order.gameOpenId);
  const auto version = [&](const std::string& text) {
    return order.oneSdkInit ? "&one_sdk_ver=" + text : "";
  };

  // The service signs the version as it is and every other value encoded.
  const std::string sign = crypto::md5Hex(head + openId + money + version(oneSdkVersion) + tail +
                                          percentEncode(order.appKey));
  return ServiceUrl("pay_api", "/cg/api/client/can.pay?" + head + money + "&sign=" + sign + tail +
                                   openId + version(percentEncode(oneSdkVersion)));
}

void logLine(const char* text) {
  CEventReporter::GetInstance().ReportSdkLog("CanHealthPay", text);
}

}  // namespace

PayVerdict askWhetherPlayerMayPay(const PayOrderRequest& order, const std::string& oneSdkVersion) {
  using enum PayVerdict::Outcome;
  const std::string address = signedAddress(order, oneSdkVersion);

  for (int retry = 0;; ++retry) {
    const auto report = [&](const char* event, JsonValue members = {}) {
      members["url"] = address;
      members["retry"] = retry;
      members["tradeNum"] = order.outTradeNo;
      ReportEvent(event, StageTimes{order.requestTime}.withCost(members));
    };

    report("pay.health_request.api");
    CWinHttpClient client(address, BuildFormHeaders());
    const bool answered = client.SendRequest(HttpMethod::Get);
    CanPayReply reply;
    const bool usable = answered && ParseCanPayJson(client.GetBody(), reply);
    report("pay.health_request_result.api", JsonObject({{"result", usable}}));

    if (usable) {
      JsonValue members = JsonObject({{"result", reply.canPay}});
      if (!reply.canPay) members["msg"] = reply.dataMessage;
      report("pay.health_pay_result.api", members);
      return {reply.canPay ? Allowed : Refused, reply.dataMessage, client.GetBody()};
    }
    if (retry == kTries - 1) {
      logLine("CannotPay, HEALTHPAY_WEBSITE return failed.");
      return answered ? PayVerdict{Failed, "支付防沉迷接口返回失败", client.GetBody()}
                      : PayVerdict{Failed, "支付防沉迷接口请求失败", address};
    }
    logLine(answered ? "CannotPay, HEALTHPAY_WEBSITE return failed.retry"
                     : "CannotPay, HEALTHPAY_WEBSITE request failed. retry");
  }
}

}  // namespace gsk::launcher
