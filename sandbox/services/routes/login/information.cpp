// What the login window asks for besides logins, and the pages it links to.

#include <nlohmann/json.hpp>

#include "sandbox/services/routes/login/directory.h"
#include "sandbox/services/routes/login/signed_form.h"

namespace gsk::sandbox::login {
namespace {

/** Not quite by name: "request_id" stands before "req_method". */
std::string agreementSignText(const Request& request) {
  std::string text;
  for (const char* name : {"api_version", "channel_id", "game_id", "merchant_id", "request_id",
                           "req_method", "sdk_type", "sdk_ver", "server_id", "timestamp"}) {
    text += request.get_param_value(name);
  }
  return text + kAppKey;
}

Json agreements(const Form&) {
  return {{"code", 0}, {"data", {{"cooperation_mode", 0}, {"agreement_switch", "ON"}}}};
}

const Service kLoginInformation([](Site& site) {
  site.post("/api/agreement/config", signedBy(formEncoded(agreementSignText), agreements));
  site.post("/cs/api/h5/init\\.config", [](const Request&, Response& response) {
    replyJson(response, {{"code", 0}, {"data", Json::object()}});
  });

  site.page("/legal/(terms|privacy)\\.html|/h5|/resetpwd|/sdk/cs-pc/|/sdk/zozodu-pc",
            "login/information.html");
  site.page("/account/bind-phone", "login/bind_phone.html");
});

}  // namespace
}  // namespace gsk::sandbox::login
