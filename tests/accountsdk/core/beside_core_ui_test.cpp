#include "gsk/core_ui.h"
#include "tests/accountsdk/core/zksdk_fixture.h"

namespace gsk::test {
namespace {

#define CORE_UI(name) GSK_ENTRY(coreUi, name)

/** N7CoreUI loaded by the game itself, on the same folders as zksdk. */
class BesideCoreUiTest : public ZksdkTest {
 protected:
  void startCoreUi() {
    coreUi = stage.load("N7CoreUI");
    CORE_UI(N7CoreUISdkSetUserDataPath)(stage.userData().c_str());
    CORE_UI(N7CoreUISdkSetExtraConfig)(Json{{"sdk_data_path", storeFolder()}}.dump().c_str());
    CORE_UI(N7CoreUISdkInitLibrary)(game->handle());
  }

  /** The device id that zksdk sent with its latest request. */
  std::string deviceId() { return services.requests(kServerTime).back().headers["x-deviceid"]; }

  os::Library coreUi;
};

TEST_F(BesideCoreUiTest, InBothStartOrdersTheDeviceAndTheStoresStay) {
  cacheAccount(kAdult);
  playGame([&] {
    startCoreUi();
    start();
    ZK(ZkSdkShowProtocolView)();
    player.click(".gsk::zksdk::GameProtocolWidget > pushbuttonOK");
    await("the consent", [&] { return ZK(ZkSdkGetProtocolStatus)() == 1; });
    EXPECT_EQ(login().code, ZKSDK_LOGIN_OK);
  });
  const std::string first = deviceId();
  ASSERT_THAT(first, ::testing::MatchesRegex("[0-9a-f]{32}"));

  playGame([&] {
    start();
    startCoreUi();
    ZK(ZkSdkShowProtocolView)();
    await("the consent where it was", [&] { return ZK(ZkSdkGetProtocolStatus)() == 1; });
    EXPECT_EQ(CORE_UI(N7CoreUISdkGetProtocolStatus)(), 0) << "N7CoreUI keeps its own";
    EXPECT_EQ(login().code, ZKSDK_LOGIN_OK) << "the session is where it was";
  });
  EXPECT_EQ(deviceId(), first);
}

}  // namespace
}  // namespace gsk::test
