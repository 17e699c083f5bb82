// Real-name verification. Any name passes with an identity number of eighteen characters.

#include <nlohmann/json.hpp>

#include "common/base/crypto.h"
#include "common/base/text.h"
#include "sandbox/services/routes/login/directory.h"
#include "sandbox/services/routes/login/keys.h"
#include "sandbox/services/site.h"

namespace gsk::sandbox::login {
namespace {

constexpr size_t kIdentityNumberLength = 18;

std::string field(const Json& body, const char* name) {
  return textMember(body, name).value_or("");
}

bool isSigned(const Json& body) {
  std::vector<std::string> pairs;
  for (const auto& member : body.items()) {
    if (member.key() != "sign")
      pairs.push_back(member.key() + "=" + field(body, member.key().c_str()));
  }
  return decipher("real_name_sign", field(body, "sign")) == crypto::md5Hex(join(pairs, "&"));
}

Handler forPlayer(std::function<Json(Account&, const Json&)> answer) {
  return [answer = std::move(answer)](const Request& request, Response& response) {
    const Json body = parseJsonObject(request.body).value_or(Json::object());
    if (!isSigned(body)) return replyJson(response, refusal(-3, "签名错误"));
    Account* account = accountByToken(field(body, "user_token"));
    if (!account || std::to_string(account->uid) != field(body, "uid")) {
      return replyJson(response, refusal(-101, "登录已过期"));
    }
    replyJson(response, {{"code", "1"}, {"message", "ok"}, {"data", answer(*account, body)}});
  };
}

Json describe(Account&, const Json&) {
  return {{"process_node", "REAL_NAME_NONE"},
          {"content",
           "根据国家要求，实名认证通过后方可进入游戏。<br/>"
           "沙盒不会保存您填写的内容：任意姓名加 18 位证件号即可通过。"}};
}

Json verify(Account& account, const Json& body) {
  const std::string name = decipher("real_name_name", field(body, "cert_name")).value_or("");
  const std::string number = decipher("real_name_id", field(body, "id_card")).value_or("");
  if (name.empty() || number.size() != kIdentityNumberLength) {
    return {{"deal_result", "RETRY"}, {"content", "身份信息有误<br/>请核对后重新填写"}};
  }
  if (!passesCaptcha(field(body, "challenge"), field(body, "validate"))) {
    const Json captcha = newCaptcha();
    return {{"is_captcha", true},  {"captcha_type", "gee"}, {"captcha_token", captcha["token"]},
            {"gt", captcha["gt"]}, {"gs", captcha["gs"]},   {"challenge", captcha["challenge"]}};
  }
  account.needsRealName = false;
  return {{"deal_result", "SUCCESS"}, {"content", name + "，您已通过实名认证"}};
}

const Service kRealName([](Site& site) {
  site.post("/passport/pre/h5/realName/process/query", forPlayer(describe));
  site.post("/passport/pre/h5/realName/submit", forPlayer(verify));
});

}  // namespace
}  // namespace gsk::sandbox::login
