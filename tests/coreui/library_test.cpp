// The library's exports, and the calls that come before it has started.

#include <regex>
#include <set>

#include "common/base/text.h"
#include "tests/coreui/core_ui_fixture.h"

namespace gsk::test {
namespace {

TEST(CoreUiLibraryTest, ExportsExactlyTheFunctionsOfItsHeader) {
  const std::string header = os::readFile(sourceFolder() / "include/gsk/core_ui.h").value();
  const std::regex declaration(R"(\nGSK_API [a-z ]+ (\w+)\()");
  const std::set<std::string> declared(
      std::sregex_token_iterator(header.begin(), header.end(), declaration, 1), {});
  const std::string library = buildFolder() / "kit/libN7CoreUI.so";
  const auto exported = split(runProgram({"nm", "-Dj", "--defined-only", library}).output, '\n');
  EXPECT_EQ(exported.size(), 15u);
  EXPECT_THAT(exported, ::testing::UnorderedElementsAreArray(declared));
}

TEST_F(CoreUiTest, CallsBeforeTheStartAreDroppedAndNullTextsCountAsEmpty) {
  play([&] {
    PlainGame game(stage);
    library_ = stage.load("N7CoreUI");
    CORE(N7CoreUISdkShowUserCenter)(nullptr, onCode<'u'>);
    CORE(N7CoreUISdkShowProtocolView)();
    // A null configuration resets it and keeps the region; outside "cn" the language is the game's.
    CORE(N7CoreUISdkSetConfig)(R"({"region":"sg"})");
    CORE(N7CoreUISdkSetConfig)(nullptr);
    CORE(N7CoreUISdkSetInfo)(nullptr);
    CORE(N7CoreUISdkSetExtraConfig)(nullptr);
    EXPECT_TRUE(CORE(N7CoreUISdkSetUserDataPath)(nullptr));
    EXPECT_TRUE(CORE(N7CoreUISdkSetLanguage)(nullptr));
    EXPECT_EQ(CORE(N7CoreUISdkGetProtocolStatus)(), 0);

    CORE(N7CoreUISdkInitLibrary)(game.handle());
    CORE(N7CoreUISdkInitLibrary)(game.handle());
    CORE(N7CoreUISdkShowGameProtocol)(nullptr, onCode<'g'>);
    EXPECT_EQ(answers.next(), "g:-2");
    settle(game);
    EXPECT_THAT(answers.all(), ::testing::ElementsAre("g:-2"));
    EXPECT_FALSE(player.find("GameProtocolWidget"));
  });
  // Without a user data path the log lies beside the library.
  const std::string log = os::readFile(stage.kit() / "sdklogs/n7core_ui_pc.log").value_or("");
  EXPECT_THAT(log, HasSubstr("language is empty"));
  size_t versions = 0;
  for (size_t at = 0; (at = log.find("version:2.22.2.1", at)) != std::string::npos; ++at)
    ++versions;
  EXPECT_EQ(versions, 1u) << "a second start is no start";
}

}  // namespace
}  // namespace gsk::test
