// The account library's widgets, one item each, in the language of the player's choice.

#include <string>
#include <utility>

#include "sandbox/game/menu.h"
#include "sandbox/libraries/zk_gallery/zk_gallery.h"

namespace sample {
namespace {

void start() {
  static bool started = false;
  if (std::exchange(started, true)) return;
  const auto onResult = [](const char* text) {
    const std::string line = text;
    const size_t colon = line.find(": ");
    showResult("gallery." + line.substr(0, colon), line.substr(colon + 2));
  };
  KIT(ZkGallery, ZkGallery_Start)("en-us", servicesAddress().c_str(), onResult);
}

MenuItem item(const char* widget, std::string label) {
  return {std::string("gallery.") + widget, std::move(label), [widget] {
            start();
            KIT(ZkGallery, ZkGallery_Show)(widget);
          }};
}

MenuItem language(const char* code, std::string label) {
  return {std::string("gallery.") + code, std::move(label), [code] {
            start();
            KIT(ZkGallery, ZkGallery_SetLanguage)(code);
          }};
}

const MenuPage kGallery(90, "Account widgets",
                        {
                            item("dialog", "Dialog and inputs"),
                            item("tooltip", "Tooltip"),
                            item("message", "Message box"),
                            item("choice", "Two-button box"),
                            item("notice", "Box with an icon"),
                            item("toast", "Toast"),
                            item("loading", "Loading overlay"),
                            item("consent", "Game consent"),
                            item("welcome", "Welcome strip"),
                            item("qr", "QR codes"),
                            item("web", "Account web page"),
                            item("weberror", "A page that fails"),
                            item("ninegrid", "Nine-grid images"),
                            language("zh-cn", "Widgets in Chinese"),
                            language("en-us", "Widgets in English"),
                            {"gallery.close", "Close the widgets",
                             [] {
                               start();
                               KIT(ZkGallery, ZkGallery_CloseAll)();
                             }},
                        });

}  // namespace
}  // namespace sample
