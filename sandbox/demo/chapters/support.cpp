#include <nlohmann/json.hpp>

#include "sandbox/demo/tour.h"

namespace gsk::sandbox {
namespace {

constexpr char kHelpPath[] = "/pages/support/help.html";

void awaitText(Tour& tour, const std::string& page, const std::string& selector,
               const std::string& text) {
  const std::string script = "document.querySelector('" + selector + "')?.textContent ?? ''";
  await(text, [&] {
    return tour.services().evaluate(page, script).get<std::string>().starts_with(text);
  });
}

void readTheHelp(Tour& tour) {
  Services& services = tour.services();
  services.script(kHelpPath, {.status = 503, .body = "busy", .contentType = "text/plain"});
  tour.choose("mini.open");
  tour.player().await("widgetErrorPage > pushButtonPageErrorRefresh");
  tour.picture("mini-offline");

  services.release(kHelpPath);
  const int loads = services.pageLoads("help");
  tour.player().click("pushButtonPageErrorRefresh");
  services.awaitPage("help", loads + 1);
  tour.player().awaitGone("widgetErrorPage");
  tour.player().await("MiniWebViewInternalWidget > webEngineView");
  tour.picture("mini-help");
  tour.player().click("pushButtonClose");
  tour.expect("mini", R"({"code":0})");
}

void askSupport(Tour& tour) {
  Services& services = tour.services();
  tour.choose("support.unread");
  tour.expect("support.unread", "2");

  const int loads = services.pageLoads("support");
  tour.choose("support.open");
  services.awaitPage("support", loads + 1);
  awaitText(tour, "support", "#greeting", "Hello, Wren");
  tour.player().await("MiniWebViewInternalWidget > webEngineView");
  services.clickInPage("support", "#upload");
  awaitText(tour, "support", "#outcome", "Thank you");
  tour.picture("support");
  tour.player().click("pushButtonClose");
  tour.expect("support", "0 closed");
}

void payInThePayView(Tour& tour) {
  Services& services = tour.services();
  int loads = services.pageLoads("checkout");
  tour.choose("payview.open");
  services.awaitPage("checkout", loads + 1);
  tour.player().await("PayWebViewInternalWidget > webEngineView");
  tour.picture("payview-checkout");

  loads = services.pageLoads("checkout-bank");
  services.clickInPage("checkout", "#bank");
  services.awaitPage("checkout-bank", loads + 1);
  awaitText(tour, "checkout-bank", "h1", "Sandbox Bank");
  tour.picture("payview-bank");
  services.clickInPage("checkout-bank", "#confirm");
  awaitText(tour, "checkout", "#bank-state", "Your bank has confirmed");
  services.clickInPage("checkout", "#pay");
  tour.expect("payview.returned", "/checkout/return?status=paid");
  tour.expect("payview", R"({"code":0})");
  tour.player().awaitGone("PayWebViewInternalWidget");

  loads = services.pageLoads("receipt");
  tour.choose("payview.receipt");
  services.awaitPage("receipt", loads + 1);
  tour.player().await("PayWebViewInternalWidget > webEngineView");
  tour.picture("payview-receipt");
  services.clickInPage("receipt", "#close");
  tour.expect("payview", R"({"code":0})");
  tour.player().awaitGone("PayWebViewInternalWidget");
}

const Chapter kSupport(75, "support", [](Tour& tour) {
  readTheHelp(tour);
  askSupport(tour);
  payInThePayView(tour);
});

}  // namespace
}  // namespace gsk::sandbox
