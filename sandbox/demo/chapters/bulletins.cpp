#include <nlohmann/json.hpp>

#include "sandbox/demo/tour.h"

namespace gsk::sandbox {
namespace {

constexpr char kBulletinPage[] = "/pages/glasswing/bulletin.html";

void awaitShown(Tour& tour, const std::string& window) {
  tour.player().await(window + " > webEngineView");
  tour.player().awaitGone("LoadingAnimationContainer");
}

void readTheNews(Tour& tour) {
  tour.choose("bulletin.dot");
  tour.expect("bulletin.dot");
  tour.services().awaitRequests(kBulletinPage);

  tour.services().script(kBulletinPage, {.action = Scripted::Action::Hold});
  tour.choose("bulletin.open");
  tour.player().await("LoadingAnimationContainer");
  tour.picture("bulletin-loading");
  tour.services().release(kBulletinPage);
  awaitShown(tour, "QtWebViewInternalWidget");
  tour.picture("bulletin");

  tour.services().clickInPage("bulletin", "#patch-2-4");
  tour.expect("bulletin.event", R"("showRedDot":false)");
  tour.services().clickInPage("bulletin", "#close");
  tour.expect("bulletin", R"({"code":0})");
}

void receiveAPush(Tour& tour) {
  tour.choose("bulletin.publish");
  tour.expect("bulletin.publish", "published");
  tour.expect("bulletin.event", R"("showRedDot":true)");
}

void visitThePortal(Tour& tour) {
  const auto awaitText = [&](const std::string& selector, const std::string& text) {
    const std::string script = "document.querySelector('" + selector + "')?.textContent ?? ''";
    await(text, [&] {
      return tour.services().evaluate("portal", script).get<std::string>().starts_with(text);
    });
  };
  tour.choose("portal.open");
  awaitShown(tour, "WebPortalInternalWidget");
  tour.services().clickInPage("portal", "#share");
  awaitText("#saved", "Saved as");
  tour.services().clickInPage("portal", "#rewards");
  tour.expect("portal.link", "game://rewards");
  awaitText(".toast", "The rewards");
  tour.picture("portal");
  tour.services().clickInPage("portal", "#close");
  tour.expect("portal", R"({"code":0})");
}

const Chapter kBulletins(70, "bulletins", [](Tour& tour) {
  readTheNews(tour);
  receiveAPush(tour);
  visitThePortal(tour);
});

}  // namespace
}  // namespace gsk::sandbox
