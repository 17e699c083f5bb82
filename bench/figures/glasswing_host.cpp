// Glasswing in the bridge's host, as a game on the bridge uses it.

#include <nlohmann/json.hpp>

#include <atomic>

#include "bench/figure.h"
#include "common/base/clock.h"
#include "gsk/tendril.h"
#include "sandbox/stage/bridge.h"

namespace gsk::bench {
namespace {

constexpr char kBulletinPath[] = "/pages/glasswing/bulletin.html";

template <double (*kMeasure)(Stage&, PlainGame&, Bridge&)>
double inHost(Stage& stage) {
  PlainGame game(stage);
  Bridge bridge(stage, game);
  bridge.start();
  TENDRIL(bridge, GlasswingSetUserDataPath)(stage.userData().c_str());
  TENDRIL(bridge, GlasswingSetupGlobalConfig)
  ("dev", R"({"region":"sg","disableTickEvent":true})", "");
  TENDRIL(bridge, GlasswingInitSync)();
  // The start preloads pages: the engine runs, as it does for the bare view's second page.
  stage.services().awaitRequests("/pages/glasswing/portal.html");
  stage.services().awaitRequests(kBulletinPath);
  bridge.awaitHost();
  return kMeasure(stage, game, bridge);
}

double openToReady(Stage& stage, PlainGame&, Bridge& bridge) {
  Services& services = stage.services();
  services.script(kBulletinPath,
                  {.body = "<script>readyAt = Date.now()</script>"
                           "<script src='qrc:///qtwebchannel/qwebchannel.js'></script>"
                           "<script src='gwing.js'></script><script>gwing.send('ready')</script>"
                           "<script src='/pages/page.js' data-page='timed'></script>",
                   .contentType = "text/html"});
  const int64_t opened = epochMilliseconds();
  TENDRIL(bridge, BulletinSDK_OpenBulletin)
  (
      "events", [](const char*) {}, nullptr);
  services.awaitPage("timed");
  return (services.evaluate("timed", "readyAt").get<int64_t>() - opened) / 1000.0;
}

std::atomic<int> closings = 0;

/** Opens the bulletin and closes it once its page is shown. */
void openAndClose(Stage& stage, Bridge& bridge) {
  const int before = closings;
  const int loads = stage.services().pageLoads("bulletin");
  TENDRIL(bridge, BulletinSDK_OpenBulletin)
  (
      "events", [](const char*) { ++closings; }, nullptr);
  stage.services().awaitPage("bulletin", loads + 1);
  stage.player().await("QtWebViewInternalWidget > webEngineView");
  TENDRIL(bridge, BulletinSDK_CloseBulletin)();
  await("the bulletin to close", [&] { return closings > before; });
}

double growthOver100Openings(Stage& stage, PlainGame&, Bridge& bridge) {
  for (int count = 0; count < 10; ++count) openAndClose(stage, bridge);
  const double settled = residentMegabytes(bridge.host());
  for (int count = 10; count < 100; ++count) openAndClose(stage, bridge);
  return residentMegabytes(bridge.host()) - settled;
}

double redDotQuery(Stage&, PlainGame&, Bridge& bridge) {
  const auto query = TENDRIL(bridge, BulletinSDK_GetRedDotState);
  const auto release = TENDRIL(bridge, GlasswingNativeStringFree);
  return secondsPerCall([&] {
    const char* state = query("news");
    if (!state) throw StepFailure("the host did not answer");
    release(state);
  });
}

const Figure kOpenToReady({.name = "glasswing: bulletin open to the page's ready, in the host",
                           .baseline = &kBareWarmWebView,
                           .aim = 1.3,
                           .runs = 5,
                           .measure = inHost<openToReady>});
const Figure kGrowth({.name = "glasswing: host growth over openings 11 to 100",
                      .aim = 10,
                      .unit = Figure::Unit::Megabytes,
                      .measure = inHost<growthOver100Openings>});
const Figure kRedDot({.name = "glasswing: red-dot query there and back, in the host",
                      .baseline = &kSocketRoundTrip,
                      .aim = 8,
                      .runs = 3,
                      .measure = inHost<redDotQuery>});

}  // namespace
}  // namespace gsk::bench
