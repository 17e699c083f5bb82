// The host with the real overlay and the sandbox's pay library.

#include "tests/bridge/bridge_fixture.h"

namespace gsk::test {
namespace {

using BridgeOverlayTest = StagedTest;

TEST_F(BridgeOverlayTest, CashRegisterShowsOverTheGameFromTheHost) {
  stage.install(buildFolder() / "doubles/librecorder.so", "libGlasswing.so");
  play([&] {
    PlainGame game(stage);
    const auto bridge = std::make_unique<Bridge>(stage, game);
    bridge->start();
    const auto coversGame = [&] { return player.await("cash_register").bounds == game.bounds(); };

    CALL(PaySDK_OpenCashRegister)("gems", "{}", onCode<'p'>);
    EXPECT_EQ(player.await("cash_register").process, bridge->host());
    game.resize(900, 600);
    await("the overlay to follow the window", coversGame);
    player.click("btn_pay");
    EXPECT_EQ(results.next(), "p:0");

    CALL(PaySDK_OpenCashRegister)("gems", "{}", onCode<'q'>);
    CALL(PaySDK_CloseCashRegister)();
    EXPECT_EQ(results.next(), "q:-1");
    player.awaitGone("cash_register");
    EXPECT_FALSE(hasMapped(os::currentProcessId(), "libGlasswing"));
    EXPECT_FALSE(hasMapped(os::currentProcessId(), "WebEngine"));
  });
}

}  // namespace
}  // namespace gsk::test
