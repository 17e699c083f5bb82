#include "bench/figure.h"
#include "common/base/clock.h"
#include "sandbox/stage/launcher.h"

namespace gsk::bench {
namespace {

/** The engine starts with the first window, as it does for the bare view, which draws in software
 *  as Castellan does: the graphics card's start would otherwise weigh on the baseline alone. */
double requestToFirstScript(Stage& stage) {
  Services& services = stage.services();
  services.script("/timed", {.body = "<script>started = Date.now()</script>"
                                     "<script src='/pages/page.js' data-page='timed'></script>",
                             .contentType = "text/html"});
  PlainGame game(stage);
  Launcher launcher(stage, game);
  launcher.awaitReady();

  const int64_t requested = epochMilliseconds();
  launcher.send(WICKET_OPEN_USER_INFO, services.http() + "/timed");
  services.awaitPage("timed");
  return (services.evaluate("timed", "started").get<int64_t>() - requested) / 1000.0;
}

const Figure kFirstScript({.name = "launcher: request to the page's first script",
                           .baseline = &kBareSoftwareWebView,
                           .aim = 1.3,
                           .runs = 5,
                           .measure = requestToFirstScript});

}  // namespace
}  // namespace gsk::bench
