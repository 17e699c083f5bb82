// The pay view, which only libGlasswing loaded into the game offers.

#include <string>
#include <utility>

#include "gsk/glasswing.h"
#include "sandbox/game/menu.h"

namespace sample {
namespace {

constexpr char kReturnAddress[] = "/checkout/return";

void startPayViews() {
  static bool started = false;
  if (std::exchange(started, true)) return;
  KIT(Glasswing, GlasswingSetUserDataPath)(userDataPath().c_str());
  KIT(Glasswing, GlasswingSetLanguage)("en-us");
  KIT(Glasswing, GlasswingSetupGlobalConfig)("dev", R"({"region":"sg","channel":84})", "");
  KIT(Glasswing, GlasswingInitSync)();
  everyFrame(KIT(Glasswing, GlasswingTickEvent));

  // The shop's server has the last word on a payment; the return address only ends the view.
  KIT(Glasswing, PvGlasswing_BLockUrl)(kReturnAddress);
  KIT(Glasswing, PvGlasswing_RegisterBlockCallback)
  ([](const char* json) { showResult("payview.returned", json); });
}

void onResult(const char* json) {
  showResult("payview", json);
}

void openCheckout() {
  startPayViews();
  const std::string address = servicesAddress() + "/pages/checkout/index.html";
  KIT(Glasswing, PvGlasswing_LoadFromNative)(address.c_str(), "", "{}", onResult);
}

void showReceipt() {
  startPayViews();
  const std::string html =
      "<!doctype html><meta charset=utf-8><title>Receipt</title>"
      "<link rel=stylesheet href='" +
      servicesAddress() +
      "/pages/sandbox.css'>"
      "<body><main><h1>Receipt</h1><div class=card><h2>980 gems</h2>"
      "<p>Paid with the card ending in 4242. <b>$14.99</b></p><div class=row>"
      "<button id=close class=primary onclick='window.close()'>Done</button></div></div></main>"
      "<script src='" +
      servicesAddress() + "/pages/page.js' data-page='receipt'></script>";
  KIT(Glasswing, PvGlasswing_SetHtmlFromNative)
  (html.c_str(), R"({"theme_mode":2})", "{}", onResult);
}

const MenuPage kPayView(76, "Pay view",
                        {
                            {"payview.open", "Check out in the pay view", openCheckout},
                            {"payview.receipt", "Show a receipt", showReceipt},
                        });

}  // namespace
}  // namespace sample
