// Login by password, by cached access key and on the web page.

#include <nlohmann/json.hpp>

#include "sandbox/services/routes/login/directory.h"
#include "sandbox/services/routes/login/keys.h"
#include "sandbox/services/routes/login/signed_form.h"

namespace gsk::sandbox::login {
namespace {

std::string salt;

Json handOutKey(const Form&) {
  salt = newSecret("");
  return {{"code", 0}, {"hash", salt}, {"rsa_key", publicKey("password")}};
}

Json logIn(const Form& form) {
  const Account* account = accountByLogin(form["user_id"]);
  if (!account) return refusal(-626, "no such user");
  if (account->needsCaptcha) {
    if (!form.has("challenge")) return refusal(200000, "captcha needed");
    if (!passesCaptcha(form["challenge"], form["validate"])) return refusal(200001, "bad captcha");
  }
  if (decipher("password", form["pwd"]) != salt + kPassword) return refusal(-629, "bad password");
  return admit(*account);
}

Json logInAgain(const Form& form) {
  const Account* account = accountByToken(form["access_key"]);
  if (!account) return refusal(-101, "expired");
  Json reply = admit(*account);
  reply.erase("access_key");
  return reply;
}

Json startCaptcha(const Form&) {
  return {{"code", 0}, {"data", newCaptcha()}};
}

void logInOnPage(const Request& request, Response& response) {
  const Account* account = accountByLogin(request.get_param_value("account"));
  const bool known = account && request.get_param_value("password") == kPassword;
  replyJson(response, known ? admit(*account) : refusal(-629, "帐号或者密码错误"));
}

const Service kPasswordLogin([](Site& site) {
  site.post("/api/kst/rsa", signedBy(formEncoded(plainValues), handOutKey));
  site.post("/api/kst/login", signedBy(plainValues, logIn));
  site.post("/api/kst/auto\\.login", signedBy(encodedValues, logInAgain));
  site.get("/api/kst/start_captcha", signedBy(plainValues, startCaptcha));

  // The category of this one is sent but not signed.
  const auto gameOnly = [](const Request& request) { return Form(request)["game_id"] + kAppKey; };
  site.post("/api/external/start_captcha/v2", signedBy(gameOnly, startCaptcha));

  site.page("/login/", "login/web_login.html");
  site.post("/sandbox/login/page", logInOnPage);
});

}  // namespace
}  // namespace gsk::sandbox::login
