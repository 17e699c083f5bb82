#include "platform/os/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/os/safe_name.h"
#include "platform/os/user_settings.h"
#include "tests/support/temp_folder.h"

namespace gsk::test {
namespace {

namespace fs = std::filesystem;

TEST(FilesTest, OutsideTextBecomesOneNameOfItsOwn) {
  const TempFolder folder;
  const std::string texts[] = {"",
                               ".",
                               "..",
                               "../x",
                               "..%2Fx",
                               "/etc/passwd",
                               "a\\b",
                               "a\nb",
                               "%",
                               {"a\0b", 3},
                               std::string(5000, '/'),
                               std::string(5001, '/'),
                               std::string(300, 'x')};
  for (const std::string& text : texts) {
    EXPECT_TRUE(os::replaceFile(folder / os::safePathComponent(text), "")) << text;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), std::ssize(texts));
  EXPECT_EQ(os::safePathComponent("游戏 10001_a-b.png"), "游戏 10001_a-b.png");
}

/** A variable set for the life of this object. */
class Variable {
 public:
  Variable(const char* name, const fs::path& value) : name_(name) {
    ::setenv(name, value.c_str(), 1);
  }
  Variable(const Variable&) = delete;
  ~Variable() { ::unsetenv(name_); }

 private:
  const char* name_;
};

TEST(FilesTest, PrivateFolderIsOursAloneAndMovesToTheCacheWhereItsNameIsTaken) {
  const TempFolder temp;
  const TempFolder cache;
  const Variable tempVariable("TMPDIR", temp.path());
  const Variable cacheVariable("XDG_CACHE_HOME", cache.path());
  const fs::path folder = os::privateTempFolder().value();
  EXPECT_EQ(folder.parent_path(), temp.path());
  fs::permissions(folder, fs::perms::all);
  EXPECT_EQ(fs::status(os::privateTempFolder().value()).permissions(), fs::perms::owner_all);

  fs::remove(folder);
  fs::create_directory_symlink(temp.path(), folder);
  const std::optional<fs::path> moved = os::privateTempFolder();
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->parent_path(), cache / "gsk");
  EXPECT_EQ(fs::status(*moved).permissions(), fs::perms::owner_all);

  constexpr uid_t kNobody = 65534;
  if (::chown(moved->c_str(), kNobody, kNobody) == 0) {
    EXPECT_EQ(os::privateTempFolder(), std::nullopt);
  }
}

TEST(FilesTest, UserSettingsStayInTheirFolder) {
  const TempFolder config;
  ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  EXPECT_EQ(os::readUserSetting("..", "name"), std::nullopt);
  EXPECT_TRUE(os::writeUserSetting("..", "name", "value"));
  EXPECT_EQ(os::readUserSetting("..", "name"), "value");
  EXPECT_FALSE(fs::exists(config / "name"));
}

}  // namespace
}  // namespace gsk::test
