#include "platform/store/store.h"

#include "platform/os/files.h"
#include "tests/support/staged_test.h"
#include "tests/support/temp_folder.h"

namespace gsk::test {
namespace {

namespace fs = std::filesystem;
using namespace ::testing;

class StoreTest : public Test {
 protected:
  Store open() { return Store::open(root.path(), "cache", "key").value(); }
  std::string fileBytes() { return os::readFile(root / "cache").value(); }

  TempFolder root;
};

TEST_F(StoreTest, KeepsTypedValuesOutOfSight) {
  Store store = open();
  store.setString("account-4711", std::string("secret\0token", 12));
  store.setString("empty", "");
  store.setBool("agreed", false);
  store.setUInt32("until", 4000000000);

  const Store other = open();
  EXPECT_EQ(other.getString("account-4711"), std::string("secret\0token", 12));
  EXPECT_EQ(other.getString("empty"), "");
  EXPECT_EQ(other.getBool("agreed"), std::optional(false));
  EXPECT_EQ(other.getUInt32("until"), 4000000000);
  EXPECT_EQ(other.getString("until"), std::nullopt);
  EXPECT_THAT(fileBytes(), Not(AnyOf(HasSubstr("secret"), HasSubstr("4711"))));
  EXPECT_EQ(fs::status(root / "cache").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);

  store.remove("agreed");
  EXPECT_EQ(other.getBool("agreed"), std::nullopt);
  store.clear();
  EXPECT_EQ(other.getUInt32("until"), std::nullopt);
  EXPECT_FALSE(Store::open(root.path(), "cache", "another key"));
}

TEST_F(StoreTest, FailedOpenChangesNothing) {
  open().setString("name", "value");
  const std::string before = fileBytes();
  EXPECT_FALSE(Store::open(root.path(), "cache", "another key"));
  EXPECT_FALSE(Store::open(root.path(), "cache", ""));
  EXPECT_EQ(fileBytes(), before);

  EXPECT_FALSE(Store::open(root.path(), "new", ""));
  EXPECT_FALSE(Store::exists(root.path(), "new"));

  const std::string junk(4096, 'x');
  os::replaceFile(root / "cache", junk);
  EXPECT_FALSE(Store::open(root.path(), "cache", "key"));
  EXPECT_EQ(fileBytes(), junk);
}

TEST_F(StoreTest, CopyNeverReplacesAStore) {
  Store store = open();
  store.setString("name", "first");
  EXPECT_TRUE(store.copyTo(root / "new/place"));
  store.setString("name", "second");
  EXPECT_FALSE(store.copyTo(root / "new/place"));
  EXPECT_EQ(Store::open(root / "new/place", "cache", "key")->getString("name"), "first");
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "new/place"), {}), 1);
}

TEST_F(StoreTest, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr uint32_t kWrites = 100;
  const auto writer = [&](const std::string& prefix) {
    return [&, prefix] {
      Store store = open();
      for (uint32_t n = 0; n < kWrites; ++n)
        ASSERT_TRUE(store.setUInt32(prefix + std::to_string(n), n));
    };
  };
  GameRun first(writer("a"));
  GameRun second(writer("b"));
  EXPECT_EQ(first.finish(), 0);
  EXPECT_EQ(second.finish(), 0);

  const Store store = open();
  for (uint32_t n = 0; n < kWrites; ++n) {
    for (const char* prefix : {"a", "b"}) EXPECT_EQ(store.getUInt32(prefix + std::to_string(n)), n);
  }
}

TEST_F(StoreTest, WriterKilledHalfwayLeavesAWholeValue) {
  const std::string values[] = {std::string(500000, 'a'), std::string(400000, 'b')};
  open().setString("name", values[0]);
  for (int round = 0; round < 8; ++round) {
    {
      const GameRun writer([&] {
        for (Store store = open(); true;) {
          for (const std::string& value : values) store.setString("name", value);
        }
      });
      await("a write to be under way", [&] { return fs::exists(root / "cache-journal"); });
    }
    const auto value = open().getString("name");
    EXPECT_TRUE(value == values[0] || value == values[1]);
    open().setString("name", values[0]);
  }
}

}  // namespace
}  // namespace gsk::test
