#include "common/base/settings.h"

#include <gmock/gmock.h>

#include "common/base/log.h"
#include "platform/os/files.h"
#include "tests/support/temp_folder.h"

namespace gsk::test {
namespace {

using namespace ::testing;

class SettingsTest : public Test {
 protected:
  SettingsTest() { log::toFile({.name = "test", .file = folder / "log"}); }

  bool overlay(const std::string& text) {
    os::replaceFile(folder / "a.ini", text);
    return settings.overlay(folder / "a.ini");
  }
  std::string logged() { return os::readFile(folder / "log").value(); }

  TempFolder folder;
  Settings settings;
};

TEST_F(SettingsTest, LaterFileWinsAndAMalformedOneChangesNothing) {
  const std::string longKey = std::string(900, 'k') + " ;not a comment";
  EXPECT_TRUE(overlay("[keys]\na = 1\nb = 2\n"));
  EXPECT_TRUE(overlay("[keys]\r\nb = " + longKey + "\r\n"));
  EXPECT_FALSE(overlay("[keys]\na = 3\nnonsense\n"));
  EXPECT_THAT(logged(), HasSubstr("a.ini, line 3"));
  EXPECT_EQ(settings.key("a"), "1");
  EXPECT_EQ(settings.key("b"), longKey);
}

TEST_F(SettingsTest, HostFallsBackToTheDefaultOrNamesItsKey) {
  EXPECT_EQ(settings.host("login"), std::nullopt);
  EXPECT_THAT(logged(), HasSubstr(R"(set "login")"));
  overlay(
      "[hosts]\ndefault = http://all/\npay = https://pay:8\n[pages]\ntrusted_origins = http://a "
      "http://b/");
  EXPECT_EQ(settings.host("login"), "http://all");
  EXPECT_EQ(settings.host("pay"), "https://pay:8");
  EXPECT_TRUE(settings.trustsOrigin("http://b/page"));
  EXPECT_FALSE(settings.trustsOrigin("http://b.evil/page"));
}

TEST(LogTest, WritesRedactedLinesAndRotates) {
  const TempFolder folder;
  os::replaceFile(folder / "file", "");
  EXPECT_FALSE(log::toFile({.name = "test", .file = folder / "file/a.log"}));
  ASSERT_TRUE(log::toFile({.name = "test",
                           .file = folder / "logs/a.log",
                           .pattern = "[%l][%s][%!]%v",
                           .bytesPerFile = 200,
                           .rotatedFiles = 1,
                           .lineEnd = "\r\n"}));
  LOG_DEBUG("below the level");
  LOG_WARN("url:{}", "/?token=abc");
  EXPECT_THAT(*os::readFile(folder / "logs/a.log"),
              EndsWith("[warning][settings_test.cpp][TestBody]url:/?token=***\r\n"));

  for (int line = 0; line < 20; ++line) LOG_INFO("line {}", line);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "logs"), {}), 2);
}

}  // namespace
}  // namespace gsk::test
