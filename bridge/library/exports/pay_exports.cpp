#include "bridge/library/process/send/ppaysdk.h"
#include "common/base/guarded.h"
#include "gsk/tendril.h"

using namespace gsk;
using namespace gsk::tendril;
using namespace gsk::tendril::pay;

namespace {

N7ProcessPaySdk& sender() {
  return N7ProcessPaySdk::instance();
}

}  // namespace

void PaySDK_SetLanguage(const char* language) {
  guarded([&] { sender().set(kLanguage, language); });
}

void PaySDK_SetRegion(const char* region) {
  guarded([&] { sender().set(kRegion, region); });
}

void PaySDK_SetServer(const char* server) {
  guarded([&] { sender().set(kServer, server); });
}

void PaySDK_SetPlayerToken(const char* playerToken) {
  guarded([&] { sender().set(kPlayerToken, playerToken); });
}

void PaySDK_SetUserDataPath(const char* path) {
  guarded([&] { sender().set(kUserDataPath, path); });
}

void PaySDK_SetupGlobalConfig(const char* env, const char* globalConfig,
                              const char* businessConfig) {
  guarded([&] { sender().setUp(kSetup, env, globalConfig, businessConfig); });
}

void PaySDK_InitSync() {
  guarded([] { sender().send(kInitSync); });
}

void PaySDK_OpenCashRegister(const char* productCode, const char* param,
                             PaySDKResultCallback onResult) {
  guarded([&] { sender().openCashRegister(productCode, param, onResult); });
}

void PaySDK_CloseCashRegister() {
  guarded([] { sender().send(kCloseCashRegister); });
}

void PaySDK_ExternalCashRegister(const char* productCode, const char* param,
                                 PaySDKTextCallback onResult) {
  guarded([&] { sender().externalCashRegister(productCode, param, onResult); });
}

void PaySDK_NativeStringFree(void* text) {
  ::operator delete(text);
}
