#include "bridge/library/process/send/pcoreui.h"
#include "common/base/guarded.h"
#include "gsk/tendril.h"

using namespace gsk;
using namespace gsk::tendril;
using namespace gsk::tendril::coreui;

namespace {

N7ProcessCoreUi& sender() {
  return N7ProcessCoreUi::instance();
}

}  // namespace

void N7CoreUISdkSetUserDataPath(const char* path) {
  guarded([&] { sender().set(kUserDataPath, path); });
}

void N7CoreUISdkSetConfig(const char* config) {
  guarded([&] { sender().set(kConfig, config); });
}

void N7CoreUISdkSetLanguage(const char* language) {
  guarded([&] { sender().set(kLanguage, language); });
}

void N7CoreUISdkSetInfo(const char* info) {
  guarded([&] { sender().set(kInfo, info); });
}

void N7CoreUISdkInitLibrary(void* gameWindow) {
  guarded([&] { sender().initLibrary(gameWindow); });
}

void N7CoreUISdkUnInitLibrary() {
  guarded([] { sender().send(kUnInitLibrary); });
}

void N7CoreUISdkShowGameProtocol(const char* type, N7CoreUIResultCallback onResult) {
  guarded([&] { sender().showPage(kShowGameProtocol, type, onResult); });
}

void N7CoreUISdkShowUserProtocol(const char* urlParams, N7CoreUIResultCallback onResult) {
  guarded([&] { sender().showPage(kShowUserProtocol, urlParams, onResult); });
}

void N7CoreUISdkShowUserCenter(const char* urlParams, N7CoreUIResultCallback onResult) {
  guarded([&] { sender().showPage(kShowUserCenter, urlParams, onResult); });
}

void N7CoreUISdkShowCaptca(const char* urlParams, N7CoreUICaptchaCallback onMessage) {
  guarded([&] { sender().showCaptcha(urlParams, onMessage); });
}
