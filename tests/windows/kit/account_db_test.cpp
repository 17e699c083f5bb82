#include "launcher/accounts/account_db.h"

#include "common/base/text.h"
#include "launcher/accounts/head_icon.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "platform/os/files.h"
#include "platform/os/machine.h"
#include "tests/support/staged_test.h"

namespace gsk::test {
namespace {

using namespace launcher;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::Not;

class AccountDbTest : public HeadlessTest {
 protected:
  AccountDbTest() { stage.set("keys", "launcher_storage_key", "0123456789abcdef"); }

  std::string sql(const std::string& statement) {
    return runProgram({"sqlite3", file, statement}).output;
  }

  const std::string file = stage.temp() / "account.db";
  CAccountDb accounts;
};

TEST_F(AccountDbTest, KeepsOneRowPerAccountWithTheLatestLoginFirst) {
  play([&] {
    ASSERT_TRUE(accounts.Open(file));
    const std::string hostile = "\"'); DROP TABLE user_info; --";
    EXPECT_TRUE(accounts.SaveAccount({.uid = 1, .uname = "old", .login_timestamp = 10}));
    EXPECT_TRUE(
        accounts.SaveAccount({.uname = "open", .game_open_id = hostile, .login_timestamp = 20}));
    EXPECT_TRUE(accounts.SaveAccount({.uid = 3, .uname = "timeless"}));
    EXPECT_TRUE(accounts.SaveAccount(
        {.uid = 1, .uname = hostile, .game_open_id = "new", .access_key = "the-access-key"}));
    EXPECT_FALSE(accounts.SaveAccount({.uname = "nobody"}));

    const auto named = [](const std::string& name) { return Field(&AccountRecord::uname, name); };
    EXPECT_THAT(accounts.GetAllAccounts(),
                ElementsAre(named("open"), named(hostile), named("timeless")));
    EXPECT_EQ(sql("SELECT uid, typeof(login_timestamp) FROM user_info ORDER BY uid"),
              "0|integer\n1|integer\n3|null\n");
    EXPECT_EQ(accounts.GetAccount(1, "ignored").value().access_key, "the-access-key");

    EXPECT_TRUE(accounts.DeleteAccount(0, hostile));
    EXPECT_FALSE(accounts.GetAccount(0, hostile));
    EXPECT_EQ(accounts.CountAccounts(), 2);
  });
}

TEST_F(AccountDbTest, KeyIsEncipheredAndBoundToTheMachine) {
  if (os::macAddress().empty()) GTEST_SKIP() << "no network adapter to bind a key to";
  play([&] {
    ASSERT_TRUE(accounts.Open(file));
    accounts.SaveAccount({.uid = 1, .access_key = "the-access-key"});
    EXPECT_THAT(*os::readFile(file), Not(HasSubstr("the-access-key")));
    const std::string stored(trim(sql("SELECT access_key FROM user_info")));
    EXPECT_THAT(
        runProgram({"openssl", "aes-128-ecb", "-d", "-nopad", "-K", toHex("0123456789abcdef")},
                   fromHex(stored).value())
            .output,
        ::testing::StartsWith("the-access-key" + os::macAddress()));

    // Without its last block, the text no longer ends in this machine's address.
    const std::string foreign = stored.substr(0, 32);
    sql("UPDATE user_info SET access_key = '" + foreign + "'");
    EXPECT_TRUE(accounts.GetAllAccounts().empty());
    const std::string record = services.awaitRequests(".*").front().body;
    EXPECT_THAT(record, HasSubstr("native_login.getallaccount_error.api"));
    EXPECT_THAT(record, Not(HasSubstr(foreign)));
    CEventReporter::GetInstance().Shutdown();
  });
}

TEST_F(AccountDbTest, AvatarStaysInItsFolderAndSurvivesAFailedDownload) {
  const auto folder = stage.temp() / "HeadIcon";
  EXPECT_EQ(GetHeadIconPath(stage.temp(), 42, "", "no-slash"), "");
  EXPECT_FALSE(exists(folder));
  EXPECT_EQ(GetHeadIconPath(stage.temp(), 42, "", "http://x/a.jpg"), folder / "42_a.jpg");
  const std::filesystem::path avatar = GetHeadIconPath(stage.temp(), 42, "../../x", "http://x/..");
  EXPECT_EQ(avatar.parent_path(), folder);

  os::replaceFile(avatar, "the old picture");
  services.script("/garbage", {.body = "no picture"});
  EXPECT_FALSE(MakeRoundHeadIcon(services.http() + "/missing.png", avatar));
  EXPECT_TRUE(MakeRoundHeadIcon(services.http() + "/garbage", avatar));
  EXPECT_EQ(os::readFile(avatar), "the old picture");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

}  // namespace
}  // namespace gsk::test
