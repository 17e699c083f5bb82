#include <limits>

#include "bench/figure.h"
#include "sandbox/stage/launcher.h"

namespace gsk::bench {
namespace {

/** The launcher starts, greets the game and draws its own login window without the browser. */
double startToLoginWindow(Stage& stage) {
  PlainGame game(stage);
  std::optional<Launcher> launcher;
  const double seconds = secondsFor([&] {
    launcher.emplace(stage, game);
    launcher->request(WICKET_OPEN_LOGIN,
                      {{"gameid", kGameId}, {"appkey", kAppKey}, {"cacheDir", "bench"}});
    stage.player().await("btn_to_zm");
  });
  const bool browserStarted = launcher && hasMapped(launcher->process(), "qtwebengine_resources");
  return browserStarted ? std::numeric_limits<double>::infinity() : seconds;
}

const Figure kLoginWindow({.name = "launcher: Wicket_Start to the login window",
                           .baseline = &kBareWindow,
                           .aim = 2,
                           .runs = 5,
                           .measure = startToLoginWindow});

}  // namespace
}  // namespace gsk::bench
