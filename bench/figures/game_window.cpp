#include "gsk/game_window.h"

#include "bench/figure.h"
#include "sandbox/stage/plain_game.h"

namespace gsk::bench {
namespace {

double idlePump(Stage& stage) {
  const PlainGame game(stage);
  const auto pump = GSK_ENTRY(stage.load("GameWindow"), GameWindow_Pump);
  return secondsPerCall([pump] { pump(); });
}

const Figure kIdlePump(
    {.name = "game window: idle pump", .baseline = &kFrame, .aim = 0.0001, .measure = idlePump});

}  // namespace
}  // namespace gsk::bench
