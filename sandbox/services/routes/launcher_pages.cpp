// The pay check, and the pages that Castellan opens at fixed paths.

#include <nlohmann/json.hpp>

#include "common/base/crypto.h"
#include "common/base/text.h"
#include "common/base/url.h"
#include "sandbox/services/site.h"
#include "sandbox/stage/demo_game.h"

namespace gsk::sandbox {
namespace {

/** In fen. */
constexpr int64_t kLargestPayment = 10000;

/** Over every other parameter in the order of their names, then the app key. */
std::string signatureOf(const Request& request) {
  std::vector<std::string> pairs;
  for (const auto& [name, value] : request.params) {
    if (name == "sign") continue;
    pairs.push_back(name + "=" + (name == "one_sdk_ver" ? value : percentEncode(value)));
  }
  return crypto::md5Hex(join(pairs, "&") + percentEncode(kAppKey));
}

void canPay(const Request& request, Response& response) {
  if (request.get_param_value("sign") != signatureOf(request)) {
    return replyJson(response, {{"code", -3}, {"message", "wrong signature"}});
  }
  const bool allowed = parseInteger(request.get_param_value("money")) <= kLargestPayment;
  const char* notice = allowed ? "" : "未成年人单次充值不得超过 100 元。";
  replyJson(response, {{"code", 0}, {"data", {{"can_pay", allowed}, {"message", notice}}}});
}

const Service kLauncherPages([](Site& site) {
  site.get("/cg/api/client/can\\.pay", canPay);
  site.page("/pc_pay/", "launcher/pay.html");
  site.page("/health/", "launcher/health.html");
  site.page("/logOff/", "launcher/log_off.html");
  site.page("/app/sdk/geetest_hm/", "launcher/captcha.html");
});

}  // namespace
}  // namespace gsk::sandbox
