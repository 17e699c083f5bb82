// The mini view and customer service, over the bridge, with the upload of the game's logs.

#include <string>

#include "gsk/tendril.h"
#include "sandbox/game/features/web.h"
#include "sandbox/game/menu.h"

namespace sample {
namespace {

constexpr char kRole[] = R"({"roleId":"r-77","roleName":"Wren \"the Bold\"","roleLevel":"12",)"
                         R"("serverName":"Glass Peaks","clientVersion":"2.4.0"})";

void openHelp() {
  const auto onResult = [](const char* json) { showResult("mini", json); };
  const std::string address = servicesAddress() + "/pages/support/help.html";
  KIT(Tendril, MiniGlasswingLoad)(address.c_str(), R"({"theme_mode":2})", onResult);
}

void contactSupport() {
  const auto onEvent = [](int code) {
    showResult("support", code == 0 ? "0 closed" : std::to_string(code) + " not opened");
  };
  KIT(Tendril, CustomServiceSDK_RegisterCustomerServiceCallback)(onEvent);
  KIT(Tendril, CustomServiceSDK_OpenCustomerService)(kRole);
}

void countUnread() {
  const auto onCount = [](int count) { showResult("support.unread", std::to_string(count)); };
  KIT(Tendril, CustomServiceSDK_RequestCustomerServiceUnreadMessageCount)("r-77", onCount);
}

MenuItem item(std::string id, std::string label, void (*step)()) {
  return {std::move(id), std::move(label), [step] { whenWebReady(step); }};
}

const MenuPage kSupport(75, "Help and support",
                        {
                            item("mini.open", "Read the help pages", openHelp),
                            item("support.open", "Contact support", contactSupport),
                            item("support.unread", "Count unread replies", countUnread),
                            {"mini.close", "Close the small window",
                             [] {
                               KIT(Tendril, MiniGlasswingClose)
                               ();
                             }},
                        });

}  // namespace
}  // namespace sample
