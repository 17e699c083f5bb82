// The first-run consent dialog and the stored consent, in a game that loads the library itself.

#include <cmath>

#include "tests/coreui/core_ui_fixture.h"

namespace gsk::test {
namespace {

constexpr char kDialog[] = "GameProtocolWidget";

std::string sgConfig(const Services& services) {
  const std::string page = services.http() + "/pages/coreui/agreement.html";
  return R"({"region":"sg","splashProtocol":{"termsUrl":")" + page +
         R"(?lang={language}&name={language}","privacyPolicyUrl":")" + page +
         R"(?name=privacy&next=%2Fhome"}})";
}

constexpr char kCnConfig[] =
    R"({"region":"cn","splashProtocol":{"gameLicenseUrl":"http://licence","privacyPolicyUrl":)"
    R"("http://privacy?lang={language}","childrenPrivacyUrl":"http://children",)"
    R"("thirdPartyInfoUrl":"http://partners"}})";

void writeStore(const std::filesystem::path& folder, const StoreId& id, std::string_view name,
                std::string_view value) {
  auto store = openStore(folder, id);
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->setString(name, value));
}

void knowDevice(const Stage& stage) {
  writeStore(stage.userData() / "sdkdata", kZksdkDataStore, kDeviceGuidName,
             "0f8fad5b-d9cb-469f-a165-70867728950e");
}

TEST_F(CoreUiTest, RefusingThenReadingAgainAndAgreingIsRememberedAcrossRuns) {
  // The account library keeps its own consent under the same name in the same folder.
  writeStore(sdkData(), kAccountConsentStore, "zksdk_marker", "kept");

  playCoreUi(sgConfig(services), [&](PlainGame& game) {
    CORE(N7CoreUISdkSetLanguage)("ja-jp");
    EXPECT_EQ(CORE(N7CoreUISdkGetProtocolStatus)(), 0);
    CORE(N7CoreUISdkShowProtocolView)();

    // No Japanese texts ship, so the player reads English ones with working links.
    const std::string content = player.property(std::string(kDialog) + " > labelContent", "text");
    EXPECT_THAT(content, HasSubstr("Privacy Policy"));
    EXPECT_THAT(content, HasSubstr("agreement.html?lang=ja-jp&amp;name=ja-jp\""));
    EXPECT_THAT(content, HasSubstr("agreement.html?name=privacy&amp;next=%2Fhome\""));

    // Its mask dims the whole game.
    const Widget dialog = player.await(kDialog);
    EXPECT_EQ(dialog.bounds, game.bounds());
    const Rect& area = dialog.bounds;
    const auto dimmed = [](int value) {
      return static_cast<int>(std::lround(value * 135 / 255.0));
    };
    constexpr Colour kGame = PlainGame::kColour;
    EXPECT_EQ(player.colourAt(area.x + 5, area.y + 5),
              Colour({dimmed(kGame.red), dimmed(kGame.green), dimmed(kGame.blue)}));
    player.click(std::string(kDialog) + " > \"Disagree\"");
    player.click("\"Read Again\"");
    player.click(std::string(kDialog) + " > \"Continue\"");
    player.awaitGone(kDialog);
    EXPECT_EQ(CORE(N7CoreUISdkGetProtocolStatus)(), 1);
  });

  const auto zksdk = openStore(sdkData(), kAccountConsentStore);
  ASSERT_TRUE(zksdk) << "the account library's store no longer opens with its key";
  EXPECT_EQ(zksdk->getString("zksdk_marker"), "kept");
  EXPECT_EQ(zksdk->getBool(kConsentName), std::nullopt);

  playCoreUi(sgConfig(services), [&](PlainGame& game) {
    EXPECT_EQ(CORE(N7CoreUISdkGetProtocolStatus)(), 1);
    CORE(N7CoreUISdkShowProtocolView)();
    settle(game);
    EXPECT_FALSE(player.find(kDialog));
  });
}

TEST_F(CoreUiTest, RefusingAndExitingAsksTheGameToQuitAndStoresNothing) {
  const auto refuseAndExit = [&](PlainGame& game) {
    CORE(N7CoreUISdkShowProtocolView)();
    const std::string content = player.property(std::string(kDialog) + " > labelContent", "text");
    EXPECT_THAT(content, HasSubstr("《游戏使用许可》"));
    EXPECT_THAT(content, HasSubstr("href=\"http://privacy?lang={language}\""));
    player.click(std::string(kDialog) + " > \"拒绝\"");
    player.click("\"退出\"");
    await("the game to be asked to quit", [&] { return game.quitRequested(); });
    player.awaitGone(kDialog);
    EXPECT_EQ(CORE(N7CoreUISdkGetProtocolStatus)(), 0);
  };
  playCoreUi(kCnConfig, refuseAndExit);
  playCoreUi(kCnConfig, refuseAndExit);
  // Region "cn" reads the other signed configuration, which the sandbox signs too.
  EXPECT_THAT(log(), Not(HasSubstr("VerifySign")));
}

TEST_F(CoreUiTest, AnOlderConsentMovesOnlyWhenItOpensWithItsKeyAndTheDeviceIsKnown) {
  const std::filesystem::path older = stage.kit() / "mmkv";
  const StoreId underWrongKey{"gameprotocol_cache", kAccountStoreKey};
  struct Case {
    const char* name;
    const StoreId& writtenAs;
    bool deviceKnown;
    bool moved;
  };
  const Case cases[] = {
      {"readable, device known", kCoreUiConsentStore, true, true},
      {"readable, another user's", kCoreUiConsentStore, false, false},
      {"under another key", underWrongKey, true, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    std::filesystem::remove_all(older);
    std::filesystem::remove_all(sdkData());
    std::filesystem::remove_all(stage.userData() / "sdkdata");
    if (each.deviceKnown) knowDevice(stage);
    {
      auto store = openStore(older, each.writtenAs);
      ASSERT_TRUE(store);
      ASSERT_TRUE(store->setBool(kConsentName, true));
    }

    playCoreUi("{}", [&](PlainGame&) {
      EXPECT_EQ(CORE(N7CoreUISdkGetProtocolStatus)(), each.moved ? 1 : 0);
    });

    const auto left = openStore(older, each.writtenAs);
    ASSERT_TRUE(left) << "the older store was damaged";
    const bool untouched = &each.writtenAs == &underWrongKey;
    EXPECT_EQ(left->getBool(kConsentName), untouched ? std::optional(true) : std::nullopt);
  }
}

}  // namespace
}  // namespace gsk::test
