#include "launcher/core/net/request_headers.h"

namespace gsk::launcher {
namespace {

constexpr char kForm[] = "application/x-www-form-urlencoded";
constexpr char kSdkAgent[] = "Mozilla/5.0 Wicket";
constexpr char kLegacyAgent[] =
    "Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 6.1; WOW64; Trident/5.0; SLCC2; "
    ".NET CLR 2.0.50727; .NET CLR 3.5.30729; .NET CLR 3.0.30729; Media Center PC 7.0; InfoPath.2; "
    ".NET4.0C; .NET4.0E)";

HttpHeaders block(const std::string& agent, std::string_view contentType, HttpHeaders tail = {}) {
  tail.insert(tail.begin(), {"User-Agent: " + agent, "Content-Type: " + std::string(contentType),
                             "X-Requested-With: keep-alive"});
  return tail;
}

HttpHeaders deviceTail(const DeviceHeaders& device) {
  return {"X-UDID:" + device.udid, "X-UDID2:" + device.udid2, "X-WIN-VER:" + device.osVersion};
}

}  // namespace

HttpHeaders BuildFormHeaders() {
  return block(kLegacyAgent, kForm);
}

HttpHeaders BuildContentHeaders(std::string_view contentType) {
  return block(kLegacyAgent, contentType);
}

HttpHeaders BuildCollectorHeaders(const std::string& signature) {
  return block(
      kLegacyAgent, "application/json",
      {"L-App-Id:L-KST-EVENT-TRACING-SDK", "L-Topic-Id:game.sdk.log", "L-Sign:" + signature});
}

HttpHeaders BuildSdkFormHeaders(const DeviceHeaders& device) {
  return block(kSdkAgent, kForm, deviceTail(device));
}

HttpHeaders BuildDeviceFormHeaders(const DeviceHeaders& device) {
  return block(kLegacyAgent, kForm, deviceTail(device));
}

}  // namespace gsk::launcher
