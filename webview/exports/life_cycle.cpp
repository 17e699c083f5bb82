#include <mutex>

#include "common/base/guarded.h"
#include "common/base/library_start.h"
#include "common/base/text.h"
#include "gsk/glasswing.h"
#include "webview/core/main_controller.h"

using gsk::guarded;
using gsk::textOf;
using gsk::glasswing::MainController;

bool GlasswingSetUserDataPath(const char* path) {
  return path && guarded([&] { return MainController::instance().SetLogPath(path); }, false);
}

void GlasswingSetLanguage(const char* language) {
  if (language) guarded([&] { MainController::instance().SetLanguage(language); });
}

void GlasswingSetRegion(const char* region) {
  if (region) guarded([&] { MainController::instance().config().SetRegion(region); });
}

void GlasswingSetServer(const char* server) {
  if (server) guarded([&] { MainController::instance().SetServer(server); });
}

void GlasswingSetPlayerToken(const char* token) {
  if (token) guarded([&] { MainController::instance().SetPlayerToken(token); });
}

void GlasswingSetExtraConfig(const char* json) {
  if (json) guarded([&] { MainController::instance().SetExtraConfig(json); });
}

void GlasswingSetupGlobalConfig(const char* env, const char* globalConfig,
                                const char* businessConfig) {
  guarded([&] {
    MainController::instance().SetupGlobalConfig(textOf(env), textOf(globalConfig),
                                                 textOf(businessConfig));
  });
}

void GlasswingInitSync() {
  guarded([] {
    static std::once_flag kept;
    std::call_once(kept, gsk::startInGame);
    MainController::instance().InitSync();
  });
}

int GlasswingTickEvent() {
  guarded([] { MainController::instance().callbacks().TickEvent(); });
  return 0;
}

void GlasswingNativeStringFree(const char* text) {
  delete[] text;
}
