#include <nlohmann/json.hpp>

#include <algorithm>

#include "sandbox/demo/tour.h"

namespace gsk::sandbox {
namespace {

void buyGems(Tour& tour) {
  tour.choose("shop.open");
  tour.player().await("cash_register > btn_pay");
  tour.picture("bridge-cash-register");
  tour.player().click("cash_register > btn_pay");
  tour.expect("shop", "0 paid");
  tour.player().awaitGone("cash_register");
}

void reportEvent(Tour& tour) {
  tour.choose("telemetry.event");
  tour.expect("telemetry");
  await("the event to reach the event log", [&] {
    return std::ranges::any_of(tour.stage().events(), [](const Json& event) {
      return member(event, "name") == "level_complete";
    });
  });
}

void loseHostWhilePaying(Tour& tour) {
  tour.choose("shop.open");
  tour.player().await("cash_register > btn_pay");
  tour.choose("bridge.crash");
  tour.expect("shop", "1 unknown");
  tour.picture("bridge-host-lost");

  tour.choose("shop.external");
  tour.expect("shop", "opened");
}

const Chapter kBridge(30, "bridge", [](Tour& tour) {
  buyGems(tour);
  reportEvent(tour);
  loseHostWhilePaying(tour);
  // A restarted host starts every library, and the later chapters want to set theirs up first.
  tour.restartGame();
});

}  // namespace
}  // namespace gsk::sandbox
