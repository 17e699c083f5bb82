#include "sandbox/services/routes/login/directory.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <map>
#include <set>

#include "common/base/crypto.h"
#include "common/base/text.h"
#include "sandbox/services/site.h"

namespace gsk::sandbox::login {
namespace {

// Far more than a message to the game can carry.
std::string fiveMegabyteName() {
  std::string name;
  for (int part = 0; name.size() < 5'000'000; ++part) name += "很长的名字" + std::to_string(part);
  return name;
}

std::deque<Account> accounts = {
    {.uid = 10001, .login = "player", .phone = "13800000001", .name = "星海旅人"},
    {.uid = 10002,
     .login = "guarded",
     .phone = "13800000002",
     .name = "夜航的猫",
     .avatar = "cat",
     .needsCaptcha = true},
    {.uid = 10003,
     .login = "newcomer",
     .phone = "13800000003",
     .name = "初来乍到",
     .needsRealName = true},
    {.uid = 10004, .login = "unbound", .name = "无名剑客"},
    {.uid = 20001, .login = "longname", .phone = "13800000020", .name = fiveMegabyteName()},
    {.uid = 10005, .login = "closing", .phone = "13800000005", .name = "后会有期", .closing = true},
    {.uid = 10006,
     .login = "junior",
     .phone = "13800000006",
     .name = "小小探险家",
     .avatar = "cat",
     .openId = "open-junior",
     .playTimeAlert = "您是未成年玩家，今日还可游戏 60 分钟。"},
};

std::map<std::string, Account*> tokens;
std::set<std::string> challenges;

const Service kSteering([](Site& site) {
  site.post("/sandbox/login/expire", [](const Request&, Response& response) {
    tokens.clear();
    replyJson(response, {{"code", 0}});
  });
  site.post("/sandbox/login/bind", [](const Request& request, Response& response) {
    Account* account = accountByLogin(request.get_param_value("account"));
    if (!account) return replyJson(response, refusal(-626, "用户不存在"));
    account->phone = request.get_param_value("phone");
    replyJson(response, {{"code", 0}});
  });
});

}  // namespace

Account* accountByLogin(const std::string& loginOrPhone) {
  if (loginOrPhone.empty()) return nullptr;
  for (Account& account : accounts) {
    if (account.login == loginOrPhone || account.phone == loginOrPhone) return &account;
  }
  return nullptr;
}

Account* accountByToken(const std::string& accessKey) {
  const auto found = tokens.find(accessKey);
  return found == tokens.end() ? nullptr : found->second;
}

Account& accountByPhone(const std::string& phone) {
  if (Account* known = accountByLogin(phone)) return *known;
  const int64_t uid = accounts.back().uid + 1;
  return accounts.emplace_back(Account{.uid = uid,
                                       .login = phone,
                                       .phone = phone,
                                       .name = "玩家" + std::to_string(uid),
                                       .needsRealName = true});
}

Json admit(const Account& account) {
  if (account.closing) return refusal(500101, "账号处于注销冷静期，暂时无法登录");
  if (account.phone.empty()) return refusal(500091, "请先绑定手机号");

  const std::string token = newSecret("ak");
  tokens[token] = accountByLogin(account.login);
  Json reply = {{"code", 0},
                {"uid", account.uid},
                {"uname", account.name},
                {"access_key", token},
                {"face", addresses().http + "/pages/login/avatar_" + account.avatar + ".svg"},
                {"is_need_real_name", 1},
                {"is_real_name", account.needsRealName ? 0 : 1},
                {"user_limit_status", account.playTimeAlert.empty() ? 0 : 1},
                {"limit_alert_message", account.playTimeAlert}};
  if (!account.openId.empty()) {
    reply["game_open_id_enable"] = true;
    reply["game_open_id"] = account.openId;
  }
  return reply;
}

Json refusal(int code, const std::string& message) {
  return {{"code", code}, {"message", message}};
}

std::string newSecret(const std::string& prefix) {
  return prefix + toHex(crypto::randomBytes(12));
}

Json newCaptcha() {
  const std::string challenge = *challenges.insert(newSecret("ch")).first;
  return {{"captcha_type", 1}, {"challenge", challenge}, {"gt", "sandbox"},
          {"gs", "1"},         {"userid", "visitor"},    {"token", newSecret("ct")}};
}

bool passesCaptcha(const std::string& challenge, const std::string& validate) {
  return !validate.empty() && challenges.erase(challenge) == 1;
}

}  // namespace gsk::sandbox::login
