// The agreement-version service. A token that begins with "newcomer" has accepted nothing, one that
// begins with "returning" has accepted an older version, and any other is up to date.

#include <nlohmann/json.hpp>

#include <memory>
#include <set>

#include "sandbox/services/site.h"

namespace gsk::sandbox {
namespace {

constexpr int kTokenInvalid = 3;

void refuse(Response& response) {
  replyJson(response, {{"status", kTokenInvalid}, {"msg", "the token is not valid"}});
}

Json standingOf(const std::string& token, bool accepted) {
  const bool newcomer = !accepted && token.starts_with("newcomer");
  const bool returning = !accepted && token.starts_with("returning");
  Json links;
  for (const char* name : {"service", "childrenPrivacy", "privacy", "updateOverview"}) {
    links[name] = addresses().http + "/pages/coreui/agreement.html?name=" + name;
  }
  return {{"agreementUrl", links},
          {"authorized", !newcomer},
          {"isLatestUserAgreement", !newcomer && !returning},
          {"updatedAgreement", returning ? Json::array({"privacy"}) : Json::array()}};
}

const Service kAgreements([](Site& site) {
  const auto accepted = std::make_shared<std::set<std::string>>();

  site.get("/n7/user/auth/v1/agreement_version", [=](const Request& request, Response& response) {
    const std::string token = request.get_param_value("code");
    if (token.empty()) return refuse(response);
    replyJson(response, {{"status", 0}, {"data", standingOf(token, accepted->contains(token))}});
  });

  site.post("/n7/user/auth/v1/update_agreement", [=](const Request& request, Response& response) {
    const auto token = textMember(parseJsonObject(request.body).value_or(Json()), "code");
    if (!token) return refuse(response);
    accepted->insert(*token);
    replyJson(response, {{"status", 0}, {"msg", "OK"}});
  });
});

}  // namespace
}  // namespace gsk::sandbox
