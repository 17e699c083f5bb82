#pragma once

#include <string>
#include <string_view>

namespace gsk::coreui {

/** What the game passes to N7CoreUISdkSetConfig. */
struct ProtocolConfig {
  std::string region;
  int channel = -1;
  bool disableSplashProtocol = false;
  std::string childrenPrivacyUrl;
  std::string thirdPartyInfoUrl;
  std::string gameLicenseUrl;
  std::string privacyPolicyUrl;
  std::string termsUrl;
  /** A template for the address of the game's protocol page. */
  std::string gameUrl;
};

/** A text that is no JSON object gives the defaults. */
ProtocolConfig parseProtocolConfig(std::string_view text);

}  // namespace gsk::coreui
