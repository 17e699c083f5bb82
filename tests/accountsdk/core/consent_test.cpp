#include "tests/accountsdk/core/zksdk_fixture.h"

namespace gsk::test {
namespace {

TEST_F(ZksdkTest, ConsentRefusedReadAgainAndGivenCountsInTheNextRunOnceChecked) {
  playGame([&] {
    start();
    EXPECT_EQ(ZK(ZkSdkGetProtocolStatus)(), 0);
    ZK(ZkSdkShowProtocolView)();
    player.click(".gsk::zksdk::GameProtocolWidget > pushbuttonCancel");
    // The refusal leads to a box whose OK button leads back to the terms.
    player.click(".gsk::zksdk::GameProtocolMessageBox > pushbuttonOK");
    player.click(".gsk::zksdk::GameProtocolWidget > pushbuttonOK");
    player.awaitGone(".gsk::zksdk::ProtocolPanel");
    await("the consent", [&] { return ZK(ZkSdkGetProtocolStatus)() == 1; });
    EXPECT_FALSE(game->quitRequested());
  });
  playGame([&] {
    start();
    // The consent is known in memory only: the stored one counts once the check has read it.
    EXPECT_EQ(ZK(ZkSdkGetProtocolStatus)(), 0);
    ZK(ZkSdkShowProtocolView)();
    // Tasks run in order: once this one has answered, the consent's has run too.
    ZK(ZkSdkQueryPurchasedDLCList)(onDlcList, nullptr);
    dlcLists.next();
    EXPECT_EQ(ZK(ZkSdkGetProtocolStatus)(), 1);
    EXPECT_FALSE(player.find(".gsk::zksdk::ProtocolPanel"));
  });
}

TEST_F(ZksdkTest, RefusingTheConsentTwiceAsksTheGameToQuit) {
  playGame([&] {
    start();
    ZK(ZkSdkShowProtocolView)();
    player.click(".gsk::zksdk::GameProtocolWidget > pushbuttonCancel");
    player.click(".gsk::zksdk::GameProtocolMessageBox > pushbuttonCancel");
    await("the game to be asked to quit", [&] { return game->quitRequested(); });
    EXPECT_EQ(ZK(ZkSdkGetProtocolStatus)(), 0);
  });
}

}  // namespace
}  // namespace gsk::test
