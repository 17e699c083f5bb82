// The launcher's collector, its hot configuration and the store for its crash dumps.

#include <nlohmann/json.hpp>

#include "common/base/crypto.h"
#include "common/base/text.h"
#include "sandbox/services/site.h"
#include "sandbox/stage/demo_game.h"

namespace gsk::sandbox {
namespace {

int loginType = 1;

void collect(const Request& request, Response& response) {
  const bool sound =
      request.get_header_value("L-App-Id") == "L-KST-EVENT-TRACING-SDK" &&
      request.get_header_value("L-Topic-Id") == "game.sdk.log" &&
      request.get_header_value("L-Sign") == crypto::base64Encode(crypto::sha256(request.body)) &&
      parseJsonObject(request.body);
  replyJson(response, {{"code", sound ? 0 : 1}}, sound ? 200 : 403);
}

void hotConfig(const Request&, Response& response) {
  replyJson(response, {{"nativeLoginType", {{{"gameId", kGameId}, {"loginType", loginType}}}},
                       {"collectHardInfo", {{{"gameId", kGameId}, {"Type", 1}}}}});
}

// {"type":2} chooses the web login, from the launcher's next init message on.
void setLoginType(const Request& request, Response& response) {
  loginType = intMember(parseJson(request.body).value_or(Json()), "type").value_or(1);
  replyJson(response, {{"type", loginType}});
}

void storeDump(const Request& request, Response& response) {
  const std::string signedText = "PUT\n\n" + request.get_header_value("Content-Type") + "\n" +
                                 request.get_header_value("Date") + "\n" + request.path;
  const std::string signature =
      crypto::base64Encode(crypto::hmacSha1("sandbox-dump-secret", signedText));
  if (request.get_header_value("Authorization") != "OSS sandbox:" + signature) {
    response.status = 403;
    return response.set_content("<Error><Code>SignatureDoesNotMatch</Code></Error>", "text/xml");
  }
  response.status = 200;
  response.set_header("ETag", toUpper(crypto::md5Hex(request.body)));
  announce("crash dump received: " + request.path);
}

const Service kLauncherTelemetry([](Site& site) {
  site.post("/collector/api/report", collect);
  site.get("/tool/kestrel/sdkHotConfig_pc_v2.json", hotConfig);
  site.post("/sandbox/login-type", setLoginType);
  site.put("/sandbox-dumps/.+", storeDump);
});

}  // namespace
}  // namespace gsk::sandbox
