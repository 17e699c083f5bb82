// The game's own core UI: the first-run consent and the in-game agreement check. Its links open in
// the bridge's host.

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "gsk/core_ui.h"
#include "sandbox/game/features/core_ui_pages.h"
#include "sandbox/game/menu.h"

namespace sample {
namespace {

bool chinese = true;

std::string consentConfig() {
  const nlohmann::json links{{"termsUrl", agreementPage("service") + "&lang={language}"},
                             {"privacyPolicyUrl", agreementPage("privacy") + "&lang={language}"},
                             {"gameLicenseUrl", agreementPage("service")},
                             {"childrenPrivacyUrl", agreementPage("childrenPrivacy")},
                             {"thirdPartyInfoUrl", agreementPage("thirdParty")}};
  return nlohmann::json{
      {"region", chinese ? "cn" : "sg"}, {"channel", 84}, {"splashProtocol", links}}
      .dump();
}

void startConsent() {
  static bool started = false;
  if (std::exchange(started, true)) return;
  startCoreUiPages();
  KIT(N7CoreUI, N7CoreUISdkSetUserDataPath)(userDataPath().c_str());
  const std::string extra = nlohmann::json{{"sdk_data_path", userDataPath() + "/consent"}}.dump();
  KIT(N7CoreUI, N7CoreUISdkSetExtraConfig)(extra.c_str());
  KIT(N7CoreUI, N7CoreUISdkSetConfig)(consentConfig().c_str());
  KIT(N7CoreUI, N7CoreUISdkInitLibrary)(reinterpret_cast<void*>(gameWindow()));
}

void showStatus() {
  const bool agreed = KIT(N7CoreUI, N7CoreUISdkGetProtocolStatus)() == 1;
  showResult("consent.status", agreed ? "agreed" : "not agreed");
}

void switchLanguage() {
  chinese = !chinese;
  KIT(N7CoreUI, N7CoreUISdkSetConfig)(consentConfig().c_str());
  KIT(N7CoreUI, N7CoreUISdkSetLanguage)(chinese ? "zh-cn" : "en-us");
  showResult("consent.language", chinese ? "中文" : "English");
}

/** Asks the agreement service about a player whose token begins as the service's rules say. */
void checkAgreements(const char* token) {
  KIT(N7CoreUI, N7CoreUISdkSetInfo)(nlohmann::json{{"token", token}}.dump().c_str());
  KIT(N7CoreUI, N7CoreUISdkShowGameProtocolView)
  ([](int code) {
    showResult("consent.view", code == N7COREUI_OK ? "0 (agreed)" : std::to_string(code));
  });
}

MenuItem item(std::string id, std::string label, std::function<void()> step) {
  return {std::move(id), std::move(label), [step = std::move(step)] {
            startConsent();
            step();
          }};
}

const MenuPage kConsent(
    80, "Consent",
    {
        item("consent.first", "Ask for consent",
             [] {
               KIT(N7CoreUI, N7CoreUISdkShowProtocolView)
               ();
             }),
        item("consent.status", "Check the consent", showStatus),
        item("consent.newcomer", "Agreements: new player", [] { checkAgreements("newcomer-1"); }),
        item("consent.returning", "Agreements: changed", [] { checkAgreements("returning-1"); }),
        item("consent.current", "Agreements: up to date", [] { checkAgreements("player-1"); }),
        item("consent.language", "Switch the language", switchLanguage),
    });

}  // namespace
}  // namespace sample
