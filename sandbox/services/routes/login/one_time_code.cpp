// Login by a code sent to a phone. The "text message" is a line on the console.

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <random>

#include "common/base/text.h"
#include "sandbox/services/routes/login/directory.h"
#include "sandbox/services/routes/login/signed_form.h"

namespace gsk::sandbox::login {
namespace {

struct SentCode {
  std::string key;
  std::string country;
  std::string code;
};

std::map<std::string, SentCode> sentTo;

bool heldByCaptcha(const std::string& phone, const Form& form) {
  const Account* account = accountByLogin(phone);
  return account && account->needsCaptcha && !passesCaptcha(form["challenge"], form["validate"]);
}

Json sendCode(const Form& form) {
  const std::string phone = form["otp_channel_no"];
  if (phone.starts_with('0')) return refusal(86002, "leading zero");
  if (phone.size() < 7 || !std::ranges::all_of(phone, isAsciiDigit)) {
    return refusal(86005, "no phone number");
  }
  if (heldByCaptcha(phone, form)) return refusal(200006, "captcha needed");

  const SentCode sent{newSecret("ck"), form["country_code"],
                      fmt::format("{:06}", std::random_device()() % 1000000)};
  sentTo[phone] = sent;
  announce(fmt::format("Text message to +{} {}: your code is {}", sent.country, phone, sent.code));
  return {{"code", 0}, {"data", {{"captcha_key", sent.key}}}};
}

Json logIn(const Form& form) {
  const std::string phone = form["mobile"];
  const auto sent = sentTo.find(phone);
  if (sent == sentTo.end() || sent->second.key != form["captcha_key"]) {
    return refusal(86207, "another number");
  }
  if (sent->second.country != form["country_code"]) return refusal(86206, "another country");
  if (sent->second.code != form["otp"]) return refusal(86202, "bad code");
  if (heldByCaptcha(phone, form)) return refusal(200007, "captcha needed");

  sentTo.erase(sent);
  const Json reply = admit(accountByPhone(phone));
  return reply["code"] == 0 ? Json{{"code", 0}, {"data", reply}} : reply;
}

Json listCountries(const Form&) {
  constexpr std::pair<const char*, const char*> kCountries[] = {
      {"86", "中国大陆"}, {"852", "中国香港"}, {"853", "中国澳门"}, {"886", "中国台湾"},
      {"1", "美国"},      {"81", "日本"},      {"65", "新加坡"},    {"44", "英国"}};
  Json list = Json::array();
  for (const auto& [callingCode, name] : kCountries) {
    list.push_back({{"id", list.size() + 1}, {"country_id", callingCode}, {"cname", name}});
  }
  return {{"code", 0}, {"data", {{"country_list", list}}}};
}

const Service kCodeLogin([](Site& site) {
  site.post("/api/kst/otp/send", signedBy(plainValues, sendCode));
  site.post("/api/kst/otp/login", signedBy(plainValues, logIn));
  site.get("/api/external/country/list", signedBy(plainValues, listCountries));

  site.get("/sandbox/login/code", [](const Request& request, Response& response) {
    response.set_content(sentTo.at(request.get_param_value("phone")).code, "text/plain");
  });
});

}  // namespace
}  // namespace gsk::sandbox::login
