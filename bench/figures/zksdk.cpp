// What libzksdk's exports cost their caller while the account service does not answer.

#include "gsk/zksdk.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "bench/figure.h"
#include "sandbox/stage/plain_game.h"

namespace gsk::bench {
namespace {

void onLogin(int, const char*, const char*) {}
void onPay(int) {}
void onAccountCenter(int, void*) {}
void onDlcList(int, const char*, void*) {}

/** The slowest export, each called over and over after the library has started. */
double slowestExport(Stage& stage) {
  // Every request of the account service waits for ever.
  stage.services().script("/(app|general|user|pay)/.*", {.action = Scripted::Action::Hold});
  PlainGame game(stage);
  const os::Library zk = stage.load("zksdk");
  GSK_ENTRY(zk, ZkSdkSetUserDataPath)(stage.userData().c_str());
  GSK_ENTRY(zk, ZkSdkInitLibrary)(game.handle());
  GSK_ENTRY(zk, ZkSdkInit)("starsea", nullptr, nullptr);
  await("the configuration to be asked for",
        [&] { return !stage.services().requests("/app/v1/config").empty(); });

  char account[64];
  const auto init = GSK_ENTRY(zk, ZkSdkInit);
  const auto login = GSK_ENTRY(zk, ZkSdkLogin);
  const auto autoLogin = GSK_ENTRY(zk, ZkSdkAutoLogin);
  const auto autoLoginAccount = GSK_ENTRY(zk, ZkSdkGetAutoLoginAccount);
  const auto pay = GSK_ENTRY(zk, ZkSdkPayByPayment);
  const auto accountCenter = GSK_ENTRY(zk, ZkSdkShowAccountCenter);
  const auto dlcList = GSK_ENTRY(zk, ZkSdkQueryPurchasedDLCList);
  const auto protocolStatus = GSK_ENTRY(zk, ZkSdkGetProtocolStatus);
  const auto startCollect = GSK_ENTRY(zk, ZkSdkStartCollect);
  const auto stopCollect = GSK_ENTRY(zk, ZkSdkStopCollect);
  const auto logOut = GSK_ENTRY(zk, ZkSdkLogOut);
  const auto serverType = GSK_ENTRY(zk, ZkSdkSetServerType);
  const std::vector<std::function<void()>> calls = {
      [&] { init("starsea", nullptr, nullptr); },
      [&] { login(onLogin); },
      [&] { autoLogin(onLogin); },
      [&] { autoLoginAccount(account, sizeof account); },
      [&] { pay("gems", "{}", onPay); },
      [&] { accountCenter(onAccountCenter, nullptr); },
      [&] { dlcList(onDlcList, nullptr); },
      [&] { protocolStatus(); },
      [&] { startCollect(); },
      [&] { stopCollect(); },
      [&] { logOut(); },
      [&] { serverType(0); },
  };
  double slowest = 0;
  for (const auto& call : calls) {
    slowest = std::max(slowest, secondsPerCall(call));
    // The callbacks that the calls asked for run here, not in the next call's time.
    game.pump();
  }
  return slowest;
}

const Figure kStalledExports({.name = "zksdk: the slowest export, with the service stalled",
                              .baseline = &kFrame,
                              .aim = 0.01,
                              .measure = slowestExport});

}  // namespace
}  // namespace gsk::bench
