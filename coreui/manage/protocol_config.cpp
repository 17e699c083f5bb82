#include "coreui/manage/protocol_config.h"

#include <nlohmann/json.hpp>

#include "common/base/json.h"

namespace gsk::coreui {
namespace {

/** Only a missing channel is -1; one that is no whole number is 0. */
int channelOf(const Json& config) {
  if (!config.contains("channel")) return -1;
  const int channel = intMember(config, "channel").value_or(0);
  return numberMember(config, "channel") == channel ? channel : 0;
}

}  // namespace

ProtocolConfig parseProtocolConfig(std::string_view text) {
  const Json config = parseJsonObject(text).value_or(Json::object());
  const Json& splash = member(config, "splashProtocol");
  const auto link = [&](std::string_view name) { return textMember(splash, name).value_or(""); };
  return {.region = textMember(config, "region").value_or(""),
          .channel = channelOf(config),
          .disableSplashProtocol = boolMember(splash, "disableSplashProtocol").value_or(false),
          .childrenPrivacyUrl = link("childrenPrivacyUrl"),
          .thirdPartyInfoUrl = link("thirdPartyInfoUrl"),
          .gameLicenseUrl = link("gameLicenseUrl"),
          .privacyPolicyUrl = link("privacyPolicyUrl"),
          .termsUrl = link("termsUrl"),
          .gameUrl = textMember(member(config, "gameProtocol"), "gameUrl").value_or("")};
}

}  // namespace gsk::coreui
