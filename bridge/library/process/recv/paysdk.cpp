#include "bridge/library/process/recv/paysdk.h"

#include "bridge/library/process/calls/pay_calls.h"
#include "common/base/immortal.h"
#include "gsk/tendril.h"

namespace gsk::tendril {
namespace {

using namespace pay;

template <const Call& kCall, class Function>
constexpr ServedCall kLogged = served<kCall, Function>({.always = kCall.log});

constexpr ServedCall kServed[] = {
    kLogged<kSetupGlobalConfig, decltype(PaySDK_SetupGlobalConfig)>,
    kLogged<kInitSync, decltype(PaySDK_InitSync)>,
    kLogged<kSetLanguage, decltype(PaySDK_SetLanguage)>,
    kLogged<kSetRegion, decltype(PaySDK_SetRegion)>,
    kLogged<kSetServer, decltype(PaySDK_SetServer)>,
    kLogged<kSetPlayerToken, decltype(PaySDK_SetPlayerToken)>,
    kLogged<kSetUserDataPath, decltype(PaySDK_SetUserDataPath)>,
    kLogged<kOpenCashRegister, decltype(PaySDK_OpenCashRegister)>,
    kLogged<kCloseCashRegister, decltype(PaySDK_CloseCashRegister)>,
    kLogged<kExternalCashRegister, decltype(PaySDK_ExternalCashRegister)>,
};

}  // namespace

N7PPaySdk& N7PPaySdk::instance() {
  static Immortal<N7PPaySdk> receiver;
  return *receiver;
}

N7PPaySdk::N7PPaySdk() : CallReceiver(CallLog("N7PPaySdk"), kServed) {
  load("riradivezuvi", "load pvfoundation error:{}");
}

}  // namespace gsk::tendril
