// The first start call of each library that starts the overlay, on the game's thread: each returns
// at once, while the kit's UI thread starts Qt and connects to the display.

#include "bench/figure.h"
#include "gsk/glasswing.h"
#include "gsk/zksdk.h"
#include "sandbox/stage/plain_game.h"

namespace gsk::bench {
namespace {

double accountStart(Stage& stage) {
  PlainGame game(stage);
  const os::Library zk = stage.load("zksdk");
  GSK_ENTRY(zk, ZkSdkSetUserDataPath)(stage.userData().c_str());
  return secondsFor([&] { GSK_ENTRY(zk, ZkSdkInitLibrary)(game.handle()); });
}

double coreUiStart(Stage& stage) {
  PlainGame game(stage);
  // Its header and the bridge's name the functions alike, so they are taken by name.
  const os::Library coreUi = stage.load("N7CoreUI");
  coreUi.find<bool(const char*)>("N7CoreUISdkSetUserDataPath")(stage.userData().c_str());
  const auto init = coreUi.find<int(void*)>("N7CoreUISdkInitLibrary");
  return secondsFor([&] { init(game.handle()); });
}

double glasswingStart(Stage& stage) {
  PlainGame game(stage);
  const os::Library glasswing = stage.load("Glasswing");
  GSK_ENTRY(glasswing, GlasswingSetUserDataPath)(stage.userData().c_str());
  GSK_ENTRY(glasswing, GlasswingSetupGlobalConfig)
  ("dev", R"({"region":"sg","disableTickEvent":true})", "");
  return secondsFor([&] { GSK_ENTRY(glasswing, GlasswingInitSync)(); });
}

const Figure kAccountStart({.name = "zksdk: the first ZkSdkInitLibrary",
                            .baseline = &kBareWindow,
                            .aim = 0.1,
                            .runs = 5,
                            .measure = accountStart});

const Figure kCoreUiStart({.name = "N7CoreUI: the first N7CoreUISdkInitLibrary",
                           .baseline = &kBareWindow,
                           .aim = 0.1,
                           .runs = 5,
                           .measure = coreUiStart});

const Figure kGlasswingStart({.name = "Glasswing: the first GlasswingInitSync",
                              .baseline = &kBareWindow,
                              .aim = 0.1,
                              .runs = 5,
                              .measure = glasswingStart});

}  // namespace
}  // namespace gsk::bench
