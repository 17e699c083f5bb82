// The account service's app configuration, clock and sign-in: codes, passwords and the
// device-code login of the outside game platform.

#include <nlohmann/json.hpp>

#include "sandbox/services/routes/account/ledger.h"

namespace gsk::sandbox::account {
namespace {

/** A game that must be bought before it is played. */
constexpr char kPaidApp[] = "zk_paid_app";

Json appConfig(const std::string& appCode) {
  const bool paid = appCode == kPaidApp;
  const std::string pages = addresses().http + "/pages/";
  const auto agreement = [&](const char* name) {
    return pages + "coreui/agreement.html?name=" + name;
  };
  return {{"antiAddiction", {{"minorPeriodStart", 20}, {"minorPeriodEnd", 21}}},
          {"payment", Json::array({{{"key", "alipay"}, {"recommend", true}},
                                   {{"key", "wechat"}, {"recommend", false}}})},
          {"customerServiceUrl", pages + "support/index.html"},
          {"cancelDeactivateUrl", pages + "coreui/user_center.html"},
          {"userCenterUrl", pages + "coreui/user_center.html"},
          {"agreementUrl",
           {{"register", agreement("register")},
            {"privacy", agreement("privacy")},
            {"childrenPrivacy", agreement("childrenPrivacy")},
            {"game", agreement("game")},
            {"updateOverview", agreement("updateOverview")}}},
          {"app",
           {{"appName", paid ? "星海远征：典藏版" : "星海远征"},
            {"enablePayment", true},
            {"enableAutoLogin", true},
            {"enableAuthenticate", true},
            {"enableAntiAddiction", true},
            {"needAntiAddictionAlert", true},
            {"enablePaidApp", paid},
            {"appAmount", paid ? 6800 : 0},
            {"appPurchaseUrl", paid ? pages + "shop/external.html" : ""},
            {"deviceCheckMode", 0}}}};
}

/** Status 1 with a new round, unless the player needs none or the body answers one. */
bool heldByCaptcha(const Player& player, const Json& body, Response& response) {
  if (!player.needsCaptcha || passesCaptcha(body)) return false;
  replyJson(response, {{"status", kCaptchaRequired},
                       {"statusCode", 10010},
                       {"msg", "请完成人机验证"},
                       {"data", {{"captcha", newCaptcha()}}}});
  return true;
}

void admit(const Player& player, Response& response) {
  replySuccess(
      response,
      {{"token", issueToken(player)}, {"deviceToken", newSecret("dt")}, {"zkId", player.zkId}});
}

struct DeviceLogin {
  bool approved = false;
};
std::map<std::string, DeviceLogin> deviceCodes;

const Service kSignIn([](Site& site) {
  site.get("/app/v1/config", [](const Request& request, Response& response) {
    const std::string appCode = request.get_param_value("appCode");
    if (appCode.empty()) return replyFailure(response, kFailure, 10001, "unknown app");
    replySuccess(response, appConfig(appCode));
  });

  site.get("/general/v1/server_time", [](const Request&, Response& response) {
    replySuccess(response, {{"serverTime", now()}, {"isHoliday", ledger().holiday}});
  });

  site.post("/general/v1/send_phone_code", [](const Request& request, Response& response) {
    const Json body = bodyOf(request);
    const Player* player = playerByPhone(textMember(body, "phone").value_or(""));
    if (!player) return replyFailure(response, kFailure, 10020, "手机号格式不正确");
    if (heldByCaptcha(*player, body, response)) return;
    announce("account code for " + player->phone + ": " + kPhoneCode);
    replySuccess(response);
  });

  site.post("/user/auth/v1/token_by_phone_password",
            [](const Request& request, Response& response) {
              const Json body = bodyOf(request);
              const Player* player = playerByPhone(textMember(body, "phone").value_or(""));
              if (!player || textMember(body, "password") != kPassword) {
                return replyFailure(response, kFailure, 10030, "账号或密码错误");
              }
              if (!heldByCaptcha(*player, body, response)) admit(*player, response);
            });

  site.post("/user/auth/v2/token_by_phone_code", [](const Request& request, Response& response) {
    const Json body = bodyOf(request);
    const Player* player = playerByPhone(textMember(body, "phone").value_or(""));
    if (!player || textMember(body, "code") != kPhoneCode) {
      return replyFailure(response, kFailure, 10031, "验证码错误");
    }
    if (!heldByCaptcha(*player, body, response)) admit(*player, response);
  });

  site.post("/oauth2/v1/device/code", [](const Request&, Response& response) {
    const std::string code = newSecret("dc");
    deviceCodes[code] = {};
    replyJson(response,
              {{"success", true},
               {"data",
                {{"device_code", code},
                 {"qrcode_url", addresses().http + "/pages/welcome.html?device_code=" + code},
                 {"expires_in", 300},
                 {"interval", 1}}}});
  });

  site.post("/oauth2/v1/token", [](const Request& request, Response& response) {
    const auto login = deviceCodes.find(request.get_param_value("device_code"));
    if (login == deviceCodes.end() || !login->second.approved) {
      const char* error = login == deviceCodes.end() ? "invalid_grant" : "authorization_pending";
      return replyJson(response,
                       {{"success", false}, {"data", {{"error", error}, {"msg", error}}}});
    }
    deviceCodes.erase(login);
    replyJson(response, {{"success", true},
                         {"data",
                          {{"kid", newSecret("kid")},
                           {"token_type", "mac"},
                           {"mac_key", newSecret("mk")},
                           {"mac_algorithm", "hmac-sha-1"}}}});
  });

  // Steering: {"serverTime": seconds or 0 for the real time, "isHoliday"}.
  site.post("/sandbox/account/clock", [](const Request& request, Response& response) {
    const Json body = bodyOf(request);
    ledger().fixedTime = int64Member(body, "serverTime").value_or(0);
    ledger().holiday = boolMember(body, "isHoliday").value_or(false);
    replySuccess(response);
  });
  // {"phone"}: a token as the launcher hands it to the game.
  site.post("/sandbox/account/token", [](const Request& request, Response& response) {
    const Player* player = playerByPhone(textMember(bodyOf(request), "phone").value_or(""));
    if (!player) return replyFailure(response, kFailure, 10020, "no such player");
    replySuccess(response, {{"token", issueToken(*player)}, {"zkId", player->zkId}});
  });
  // Ends every token, as when they all expire.
  site.post("/sandbox/account/expire", [](const Request&, Response& response) {
    ledger().tokenOwners.clear();
    replySuccess(response);
  });
  // {"device_code"}: the player confirms the device-code login.
  site.post("/sandbox/account/approve_device", [](const Request& request, Response& response) {
    const auto login = deviceCodes.find(textMember(bodyOf(request), "device_code").value_or(""));
    if (login == deviceCodes.end()) return replyFailure(response, kFailure, 10040, "no such code");
    login->second.approved = true;
    replySuccess(response);
  });
});

}  // namespace
}  // namespace gsk::sandbox::account
