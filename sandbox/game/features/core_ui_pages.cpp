// The core UI's pages, shown by the bridge's host: the game protocol page, agreement pages, the
// captcha of both regions and the user center.

#include "sandbox/game/features/core_ui_pages.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "gsk/tendril.h"
#include "sandbox/game/features/bridge.h"
#include "sandbox/game/menu.h"

namespace sample {
namespace {

std::string regionConfig(const char* region) {
  const std::string gameUrl =
      agreementPage("{protocol_type}") + "&lang={language}&channel={channel}&token={n7_token}";
  return nlohmann::json{
      {"region", region}, {"channel", 84}, {"gameProtocol", {{"gameUrl", gameUrl}}}}
      .dump();
}

bool chinese = false;

void switchRegion() {
  chinese = !chinese;
  KIT(Tendril, N7CoreUISdkSetConfig)(regionConfig(chinese ? "cn" : "sg").c_str());
  // A region names a language, whose texts load with the next language call.
  KIT(Tendril, N7CoreUISdkSetLanguage)(chinese ? "zh-cn" : "en-us");
  showResult("pages.region", chinese ? "cn, 中文" : "sg, English");
}

void onPageClosed(const char* topic, int code) {
  showResult(topic, std::to_string(code) + (code == 2 ? " (logged out)" : ""));
}

void openGameProtocol() {
  KIT(Tendril, N7CoreUISdkShowGameProtocol)
  ("service", [](int code) { onPageClosed("pages.protocol", code); });
}

void openTerms() {
  KIT(Tendril, N7CoreUISdkShowUserProtocol)
  (agreementPage("privacy").c_str(), [](int code) { onPageClosed("pages.terms", code); });
}

void openUserCenter() {
  const std::string page = servicesAddress() + "/pages/coreui/user_center.html";
  KIT(Tendril, N7CoreUISdkShowUserCenter)
  (page.c_str(), [](int code) { onPageClosed("pages.center", code); });
}

void showCaptcha(bool inChina, const nlohmann::json& parameters) {
  if (chinese != inChina) switchRegion();
  KIT(Tendril, N7CoreUISdkShowCaptca)
  (parameters.dump().c_str(), [](const char* type, const char* data) {
    showResult("pages.captcha", std::string(type) + " " + data);
  });
}

MenuItem item(std::string id, std::string label, std::function<void()> step) {
  return {std::move(id), std::move(label), [step = std::move(step)] {
            startCoreUiPages();
            whenBridgeReady(step);
          }};
}

const MenuPage kPages(81, "Core UI pages",
                      {
                          item("pages.protocol", "Read the game terms", openGameProtocol),
                          item("pages.terms", "Read the privacy policy", openTerms),
                          item("pages.center", "Open the user center", openUserCenter),
                          item("pages.captcha.cn", "Captcha (China)",
                               [] {
                                 showCaptcha(true, {{"gt", "sample-gt"},
                                                    {"challenge", "sample-cn"},
                                                    {"success", "1"},
                                                    {"new_captcha", "true"}});
                               }),
                          item("pages.region", "Switch the region", switchRegion),
                          item("pages.captcha.sg", "Captcha (overseas)",
                               [] {
                                 showCaptcha(false, {{"geetestId", "sample-id"},
                                                     {"challenge", "sample-sg"},
                                                     {"riskType", "slide"},
                                                     {"lang", "en-us"}});
                               }),
                      });

}  // namespace

std::string agreementPage(const std::string& name) {
  return servicesAddress() + "/pages/coreui/agreement.html?name=" + name;
}

void startCoreUiPages() {
  static bool started = false;
  if (std::exchange(started, true)) return;
  startBridge();
  KIT(Tendril, N7CoreUISdkSetUserDataPath)(userDataPath().c_str());
  KIT(Tendril, N7CoreUISdkSetConfig)(regionConfig("sg").c_str());
  KIT(Tendril, N7CoreUISdkInitLibrary)(reinterpret_cast<void*>(gameWindow()));
}

}  // namespace sample
