#include "bridge/library/process/processassist.h"
#include "common/base/guarded.h"
#include "common/base/text.h"
#include "gsk/tendril.h"

using namespace gsk;
using namespace gsk::tendril;

void PlatformSDK_SetUserDataPath(const char* path) {
  guarded([&] { ProcessAsist::setUserDataPath(textOf(path)); });
}

void PlatformSDK_SetupGlobalConfig(const char*, const char* config, const char*) {
  guarded([&] { ProcessAsist::setupGlobalConfig(textOf(config)); });
}
