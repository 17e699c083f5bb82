// Stands in for the publisher's pay library inside the Tendril host. It charges nobody, so of its
// settings only the language matters.

#include <atomic>

#include <QPointer>

#include "common/base/external_link.h"
#include "common/base/immortal.h"
#include "common/base/settings.h"
#include "common/base/text.h"
#include "common/base/url.h"
#include "gsk/tendril.h"
#include "platform/overlay/trellis.h"
#include "sandbox/libraries/pay/cash_register.h"

using namespace gsk;
using sandbox::CashRegister;

namespace {

std::atomic<bool> chinese = false;

// Plugin thread.
Immortal<QPointer<CashRegister>> openRegister;

void closeRegister() {
  if (*openRegister) (*openRegister)->close();
}

}  // namespace

void PaySDK_SetLanguage(const char* language) {
  chinese = textOf(language).starts_with("zh");
}

void PaySDK_OpenCashRegister(const char* productCode, const char*, PaySDKResultCallback onResult) {
  workAsynPluginThread_Trellis([product = QString(productCode), onResult] {
    closeRegister();
    *openRegister = new CashRegister(product, chinese, onResult);
    addWidget_Trellis(*openRegister, nullptr);
  });
}

void PaySDK_CloseCashRegister() {
  workAsynPluginThread_Trellis(closeRegister);
}

void PaySDK_ExternalCashRegister(const char* productCode, const char*,
                                 PaySDKTextCallback onResult) {
  const auto shop = Settings::instance().host("shop");
  const bool opened = shop && openExternalLink(*shop + "/pages/shop/external.html?product=" +
                                               percentEncode(textOf(productCode)));
  if (onResult) onResult(opened ? R"({"code":0,"msg":"opened"})" : R"({"code":-1})");
}

// clang-format off
void PaySDK_SetupGlobalConfig(const char*, const char*, const char*) {}
void PaySDK_InitSync() {}
void PaySDK_SetRegion(const char*) {}
void PaySDK_SetServer(const char*) {}
void PaySDK_SetPlayerToken(const char*) {}
void PaySDK_SetUserDataPath(const char*) {}
void PaySDK_NativeStringFree(void*) {}
// clang-format on
