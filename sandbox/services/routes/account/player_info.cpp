// What the account service tells about a signed-in player, and what the player can change.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>

#include "common/base/text.h"
#include "sandbox/services/routes/account/ledger.h"

namespace gsk::sandbox::account {
namespace {

constexpr int kDay = 24 * 3600;

/** Born on the date in the identity number, under 18 at the service's time. */
bool isMinorNumber(const std::string& number) {
  const int year = std::stoi(number.substr(6, 4));
  const std::time_t at = now();
  std::tm today{};
  gmtime_r(&at, &today);
  return today.tm_year + 1900 - year < 18;
}

Json basicInfo(const Player& player) {
  Json info = {
      {"zkId", player.zkId},
      {"phone", player.phone.substr(0, 3) + "****" + player.phone.substr(7)},
      {"identityNum", player.identityNum},
      {"identityName", player.identityName},
      {"isMinor", player.isMinor},
      {"isLatestUserAgreement", !player.outdatedAgreement},
      {"updatedAgreement", player.outdatedAgreement ? Json::array({"privacy"}) : Json::array()}};
  if (player.bannedFor) {
    info["banStartTs"] = now() - kDay;
    info["banEndTs"] = now() + player.bannedFor;
    info["banReason"] = player.banReason;
  }
  if (player.deletedIn) {
    info["delete_request_ts"] = now() - kDay;
    info["delete_commit_ts"] = now() + player.deletedIn;
    info["cancel_deactivate_url"] = addresses().http + "/pages/coreui/user_center.html";
  }
  return info;
}

const Service kPlayerInfo([](Site& site) {
  site.get("/user/info/v1/basic", [](const Request& request, Response& response) {
    if (const Player* player = requirePlayer(request, response)) {
      replySuccess(response, basicInfo(*player));
    }
  });

  site.post("/user/oauth2/v2/grant", [](const Request& request, Response& response) {
    const Player* player = requirePlayer(request, response);
    if (!player) return;
    const std::string appCode = textMember(bodyOf(request), "appCode").value_or("");
    if (appCode.empty()) return replyFailure(response, kFailure, 10001, "unknown app");
    replySuccess(response, {{"uid", "u-" + appCode + "-" + player->zkId},
                            {"code", newSecret("gc")},
                            {"nonce", newSecret("n")},
                            {"encodeSign", newSecret("s")},
                            {"bindingPlatform", ""},
                            {"ts", now() + 30 * kDay},
                            {"bindingLimit", 5}});
  });

  // What the user center's page calls: the token ends here.
  site.post("/user/info/v1/logout", [](const Request& request, Response& response) {
    if (!requirePlayer(request, response)) return;
    // With a "type" it reports whether the player is playing (1) or not (0); the token stays.
    const Json body = bodyOf(request);
    if (!body.contains("type")) ledger().tokenOwners.erase(textMember(body, "token").value_or(""));
    replySuccess(response);
  });

  // Whether the game is being played (type 1) or paused (type 0), for the play-time rules.
  site.post("/user/online/v1/loginout", [](const Request& request, Response& response) {
    Player* player = requirePlayer(request, response);
    if (!player) return;
    const std::optional<int> type = intMember(bodyOf(request), "type");
    if (type != 0 && type != 1) return replyFailure(response, kFailure, 10070, "unknown state");
    player->playing = *type == 1;
    replySuccess(response);
  });

  site.post("/user/info/v1/update_agreement", [](const Request& request, Response& response) {
    if (Player* player = requirePlayer(request, response)) {
      player->outdatedAgreement = false;
      replySuccess(response);
    }
  });

  site.post("/user/info/v1/authenticate", [](const Request& request, Response& response) {
    Player* player = requirePlayer(request, response);
    if (!player) return;
    const Json body = bodyOf(request);
    const std::string name = textMember(body, "name").value_or("");
    const std::string number = textMember(body, "identityNum").value_or("");
    if (name.empty() || number.size() != 18 ||
        !std::all_of(number.begin(), number.begin() + 17, isAsciiDigit)) {
      return replyFailure(response, kFailure, 10050, "身份信息有误");
    }
    player->identityName = name;
    player->identityNum = number;
    player->isMinor = isMinorNumber(number);
    replySuccess(response, {{"isMinor", player->isMinor}});
  });

  site.post("/user/info/v1/cancel_deactivate", [](const Request& request, Response& response) {
    if (Player* player = requirePlayer(request, response)) {
      player->deletedIn = 0;
      replySuccess(response);
    }
  });
});

}  // namespace
}  // namespace gsk::sandbox::account
