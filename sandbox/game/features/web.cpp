// Bulletins and the web portal, over the bridge.

#include "sandbox/game/features/web.h"

#include <httplib.h>

#include <string>
#include <utility>

#include "gsk/tendril.h"
#include "sandbox/game/features/bridge.h"
#include "sandbox/game/menu.h"

namespace sample {
namespace {

void onSchemeJump(const char* json) {
  showResult("portal.link", json);
  KIT(Tendril, WebPortalSDK_ShowWebToast)(0, "The rewards are in your bag");
}

void startWeb() {
  startBridge();
  KIT(Tendril, GlasswingSetUserDataPath)(userDataPath().c_str());
  KIT(Tendril, GlasswingSetLanguage)("en-us");
  KIT(Tendril, GlasswingSetServer)("s7");
  KIT(Tendril, GlasswingSetPlayerToken)("sample-player-token");
  const char* global = R"({"region":"sg","channel":84,"subchannel":"pc","disableTickEvent":true})";
  KIT(Tendril, GlasswingSetupGlobalConfig)("dev", global, "");
  KIT(Tendril, GlasswingInitSync)();

  const auto onBulletinEvent = [](const char* json) { showResult("bulletin.event", json); };
  KIT(Tendril, BulletinSDK_RegisterBulletinEventListener)(onBulletinEvent);
  KIT(Tendril, WebPortalSDK_RegisterSchemeJumpListener)(onSchemeJump);
}

void openBulletin(const char* type) {
  const auto onResult = [](const char* json) { showResult("bulletin", json); };
  KIT(Tendril, BulletinSDK_OpenBulletin)(type, onResult, nullptr);
}

void showRedDot() {
  const char* state = KIT(Tendril, BulletinSDK_GetRedDotState)("news");
  showResult("bulletin.dot", state ? state : "no answer");
  KIT(Tendril, GlasswingNativeStringFree)(state);
}

// The publisher's part: a new bulletin goes online and a push announces it.
void publishNews() {
  const auto reply =
      httplib::Client(servicesAddress()).Post("/sandbox/bulletins/publish", "{}", "text/plain");
  showResult("bulletin.publish", reply ? "published, the push follows" : "no service");
}

void openPortal() {
  const auto onResult = [](const char* json) { showResult("portal", json); };
  KIT(Tendril, WebPortalSDK_Open)("season", R"({"hero":"Wren","level":42})", onResult, nullptr);
}

MenuItem item(std::string id, std::string label, std::function<void()> step) {
  return {std::move(id), std::move(label), [step = std::move(step)] { whenWebReady(step); }};
}

const MenuPage kWeb(70, "Bulletins and portal",
                    {
                        item("bulletin.open", "Read the news", [] { openBulletin("news"); }),
                        item("bulletin.events", "See the events", [] { openBulletin("events"); }),
                        item("bulletin.dot", "Check the red dot", showRedDot),
                        item("bulletin.publish", "Publish and push news", publishNews),
                        item("portal.open", "Open the season portal", openPortal),
                    });

}  // namespace

void whenWebReady(std::function<void()> step) {
  static bool started = false;
  if (!std::exchange(started, true)) startWeb();
  whenBridgeReady(std::move(step));
}

}  // namespace sample
