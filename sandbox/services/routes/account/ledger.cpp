#include "sandbox/services/routes/account/ledger.h"

#include <nlohmann/json.hpp>

#include <chrono>

#include "common/base/crypto.h"
#include "common/base/text.h"

namespace gsk::sandbox::account {

Ledger& ledger() {
  static Ledger book{.players = {
                         {.zkId = "zk1001",
                          .phone = "13900000001",
                          .identityName = "林远",
                          .identityNum = "110101199003071234",
                          .products = {"dlc_soundtrack"}},
                         {.zkId = "zk1002",
                          .phone = "13900000002",
                          .identityName = "林小禾",
                          .identityNum = "110101201205061236",
                          .isMinor = true},
                         {.zkId = "zk1003",
                          .phone = "13900000003",
                          .identityName = "韩默",
                          .identityNum = "110101198811111235",
                          .bannedFor = 7 * 24 * 3600,
                          .banReason = "违规交易"},
                         {.zkId = "zk1004",
                          .phone = "13900000004",
                          .identityName = "周谨",
                          .identityNum = "110101199512121238",
                          .needsCaptcha = true},
                         {.zkId = "zk1005",
                          .phone = "13900000005",
                          .identityName = "宋离",
                          .identityNum = "110101199201011237",
                          .deletedIn = 15 * 24 * 3600},
                         {.zkId = "zk1006", .phone = "13900000006"},
                         {.zkId = "zk1007",
                          .phone = "13900000007",
                          .identityName = "许旧",
                          .identityNum = "110101198502021239",
                          .outdatedAgreement = true},
                     }};
  return book;
}

int64_t now() {
  if (ledger().fixedTime) return ledger().fixedTime;
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

Player* playerByPhone(const std::string& phone) {
  for (Player& player : ledger().players) {
    if (!phone.empty() && player.phone == phone) return &player;
  }
  return nullptr;
}

Player* playerByToken(const std::string& token) {
  const auto owner = ledger().tokenOwners.find(token);
  if (owner == ledger().tokenOwners.end()) return nullptr;
  for (Player& player : ledger().players) {
    if (player.zkId == owner->second) return &player;
  }
  return nullptr;
}

std::string issueToken(const Player& player) {
  const std::string token = newSecret("zt");
  ledger().tokenOwners[token] = player.zkId;
  return token;
}

std::string newSecret(const std::string& prefix) {
  return prefix + toHex(crypto::randomBytes(12));
}

void replySuccess(Response& response, const Json& data) {
  replyJson(response, {{"status", kSuccess}, {"statusCode", 0}, {"msg", "ok"}, {"data", data}});
}

void replyFailure(Response& response, int status, int statusCode, const std::string& message) {
  replyJson(response, {{"status", status}, {"statusCode", statusCode}, {"msg", message}});
}

Json bodyOf(const Request& request) {
  return parseJsonObject(request.body).value_or(Json::object());
}

Player* requirePlayer(const Request& request, Response& response) {
  std::string token = request.get_param_value("token");
  if (token.empty()) token = textMember(bodyOf(request), "token").value_or("");
  Player* player = playerByToken(token);
  if (!player) replyFailure(response, kTokenInvalid, 40001, "登录已失效，请重新登录");
  return player;
}

Json newCaptcha() {
  const std::string challenge = *ledger().challenges.insert(newSecret("ch")).first;
  return {{"success", 1}, {"challenge", challenge}, {"gt", "sandbox"}, {"new_captcha", true}};
}

bool passesCaptcha(const Json& body) {
  const Json& answer = member(body, "captcha");
  const std::string challenge = textMember(answer, "geetest_challenge").value_or("");
  const std::string validate = textMember(answer, "geetest_validate").value_or("");
  return validate == "solved-" + challenge && ledger().challenges.erase(challenge) == 1;
}

}  // namespace gsk::sandbox::account
