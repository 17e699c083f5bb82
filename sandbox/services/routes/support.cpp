// Customer support: the provider's unread count and the store that takes a player's logs.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "common/base/crypto.h"
#include "sandbox/services/site.h"

namespace gsk::sandbox {
namespace {

constexpr char kAccessKeyId[] = "sandbox-uploader";
constexpr char kStoreSecret[] = "sandbox-store-secret";

constexpr char kRefusal[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Error>
  <Code>SignatureDoesNotMatch</Code>
  <Message>The request's signature doesn't match the policy.</Message>
</Error>
)";

int unreadMessages = 2;
std::string lastArchive;

std::string signatureOf(const std::string& policy) {
  return crypto::base64Encode(crypto::hmacSha1(kStoreSecret, policy));
}

void countUnread(const Request& request, Response& response) {
  if (!request.get_header_value("Authorization").starts_with("Basic ")) {
    return replyJson(response, {{"error", "no API key"}}, 401);
  }
  replyJson(response, {{"active_issue", {{"unread_messages", unreadMessages}}}});
}

void grantUpload(const Request&, Response& response) {
  const std::string key = "logs/" + crypto::randomUuid() + ".zip";
  const std::string policy = crypto::base64Encode(compactJson({{"key", key}}));
  replyJson(response, {{"endpoint", addresses().http + "/support/upload"},
                       {"postData",
                        {{"OSSAccessKeyId", kAccessKeyId},
                         {"policy", policy},
                         {"Signature", signatureOf(policy)},
                         {"key", key}}}});
}

void takeUpload(const Request& request, Response& response) {
  const auto field = [&](const char* name) { return request.get_file_value(name).content; };
  const bool granted =
      field("OSSAccessKeyId") == kAccessKeyId &&
      field("Signature") == signatureOf(field("policy")) &&
      crypto::base64Decode(field("policy")) == compactJson({{"key", field("key")}});
  if (!granted) {
    response.status = 403;
    return response.set_content(kRefusal, "application/xml");
  }
  lastArchive = field("file");
  announce(
      fmt::format("Support received {} bytes of logs as {}", lastArchive.size(), field("key")));
  response.status = field("success_action_status") == "200" ? 200 : 204;
}

const Service kSupport([](Site& site) {
  site.get("/v1/[^/]+/console/messages/unread", countUnread);
  site.get("/support/upload-grant", grantUpload);
  site.post("/support/upload", takeUpload);
  site.post("/support/read", [](const Request&, Response& response) {
    unreadMessages = 0;
    replyJson(response, Json::object());
  });
  site.get("/sandbox/support/archive", [](const Request&, Response& response) {
    response.set_content(lastArchive, "application/zip");
  });
});

}  // namespace
}  // namespace gsk::sandbox
