#include <gmock/gmock.h>

#include <thread>

#include "launcher/ipc/group_table.h"
#include "launcher/ipc/launcher_link.h"
#include "launcher/ipc/words.h"
#include "platform/os/files.h"
#include "tests/support/temp_folder.h"

namespace gsk::ipc {
namespace {

using namespace ::testing;
using namespace std::chrono_literals;

const std::string kFamily = "TxSDK-Skein-2.0.0-T88M4RB6164L798VVT6F50Z78YA5T457-";
const std::string kNodeTable = "G@" + kFamily + "TNBGETVU9.1-NODESHAREDDATA";
const std::string kUserTable = "G@" + kFamily + "SNBFETVU9.1-USERSHAREDDATA";
const std::string kGroupTable = kFamily + "TNBFDTVUR1.1-GROUPSHAREDDATA-00";
constexpr os::ProcessId kNoProcess = 0x7FFFFFFF;

class LauncherTables : public Test {
 protected:
  LauncherTables() {
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    EXPECT_TRUE(nodes.AttachGroup("G", 20ms) && data.AttachGroup("G", 20ms));
  }

  static std::string bytesOf(const std::string& name) {
    const auto memory = os::SharedMemory::openExisting(name);
    return std::string(memory ? memory->view() : "");
  }

  test::TempFolder runtime;
  CNodeDataManager nodes;
  CUserSharedDataManager data;
  const os::ProcessId self = os::currentProcessId();
};

TEST_F(LauncherTables, HaveTheAgreedNamesAndBytes) {
  nodes.RegisterNode({7, 5, 9, 8});
  EXPECT_EQ(bytesOf(kNodeTable),
            padded("DNPP" + words({0x20001, 0, 0, 4096, 7, 5, 9, 8, 0}), 4096));

  data.SetUserData("a", "old");
  data.SetUserData("bb", "1");
  data.SetUserData("a", "22");
  EXPECT_EQ(
      bytesOf(kUserTable),
      padded("DUPP" + words({0x20001, 0, 0, 32768, 3, 2}) + "bb1" + words({3, 1}) + "a22", 32768));

  GroupTables groups;
  groups.OpenGroupTables(20ms);
  groups.RegisterGroup("GROUP_1");
  EXPECT_THAT(bytesOf(kGroupTable), AllOf(SizeIs(7212), StartsWith("DGPP" + words({0x20001, 300}) +
                                                                   padded("GROUP_1", 20))));
}

TEST_F(LauncherTables, FullNodeTableMakesRoomOnlyByDroppingTheDead) {
  for (uint32_t id = 1; id <= 202; ++id) ASSERT_EQ(nodes.RegisterNode({id, id, self, id}), id);
  ASSERT_TRUE(nodes.RegisterNode({203, 1, kNoProcess, 203}));
  EXPECT_EQ(nodes.RegisterNode({300, 300, self, 300}), 300u);
  EXPECT_FALSE(nodes.find(203));
  EXPECT_FALSE(nodes.RegisterNode({301, 301, self, 301}));
  EXPECT_EQ(nodes.RegisterNode({302, 1, self, 302}), 302u) << "the same type in the same process";
  EXPECT_FALSE(nodes.find(1));
}

TEST_F(LauncherTables, UserDataRefusesWhatDoesNotFitAndWhatIsDamaged) {
  const size_t largest = 32768 - 20 - 8 - 1 - 17;
  EXPECT_FALSE(data.SetUserData("k", std::string(largest + 1, 'v')));
  EXPECT_TRUE(data.SetUserData("k", std::string(largest, 'v')));
  EXPECT_FALSE(data.SetUserData("k", "small"));
  EXPECT_THAT(data.GetUserData("k"), Optional(SizeIs(largest)));

  const auto raw = os::SharedMemory::open(kUserTable, bytesOf(kUserTable));
  for (const std::string& head : {words({0xFFFFFFF8, 1}), words({4, 4}), words({32740, 1})}) {
    std::ranges::copy(head, raw->bytes().begin() + 20);
    EXPECT_FALSE(data.GetUserData("k"));
    EXPECT_FALSE(data.DeleteUserData("k"));
  }
}

TEST_F(LauncherTables, FullGroupTableGivesUpItsOldestEntry) {
  GroupTables groups;
  groups.OpenGroupTables(20ms);
  for (int index = 0; index < 300; ++index)
    groups.RegisterGroup("GROUP_" + std::to_string(299 - index));
  groups.RegisterGroup("sixteen letters!");
  const auto raw = os::SharedMemory::open(kGroupTable, bytesOf(kGroupTable));
  std::ranges::copy(words({0}), raw->bytes().begin() + 12 + 5 * 24 + 20);
  groups.RegisterGroup("G");
  EXPECT_THAT(groups.names(), SizeIs(300));
  EXPECT_EQ(groups.names()[5], "G");
  EXPECT_EQ(groups.names()[0], "GROUP_299");
}

TEST_F(LauncherTables, WaiterThatTimedOutLeavesTheLockWithItsHolder) {
  {
    const os::NamedLock holder("G@" + kFamily + "SNBFETVU9.1-USERLOCK");
    EXPECT_FALSE(data.SetUserData("k", "v"));
    EXPECT_FALSE(data.SetUserData("k", "v"));
  }
  EXPECT_TRUE(data.SetUserData("k", "v"));
}

TEST_F(LauncherTables, ConcurrentWritersLoseNothing) {
  constexpr int kWriters = 4;
  std::vector<std::jthread> writers;
  writers.reserve(kWriters);
  for (int writer = 0; writer < kWriters; ++writer) {
    writers.emplace_back([writer] {
      for (int index = writer * 50; index < writer * 50 + 50; ++index) {
        CUserSharedDataManager own;
        EXPECT_TRUE(own.AttachGroup("G", os::kForever) &&
                    own.SetUserData(std::to_string(index), "v"));
      }
    });
  }
  writers.clear();
  for (int index = 0; index < 200; ++index) EXPECT_TRUE(data.GetUserData(std::to_string(index)));
}

TEST_F(LauncherTables, AbandonedTableStartsAfreshAndAForeignOneIsLeftAlone) {
  data.SetUserData("k", "v");
  const std::string left = bytesOf(kUserTable);
  data.Detach();
  const auto file = runtime / "gsk" / kUserTable;
  ASSERT_FALSE(exists(file));
  os::replaceFile(file, left);
  EXPECT_EQ(bytesOf(kUserTable), "");
  ASSERT_TRUE(data.AttachGroup("G", 20ms));
  EXPECT_FALSE(data.GetUserData("k"));

  nodes.Detach();
  const std::string foreign(4096, 'x');
  const auto owner = os::SharedMemory::open(kNodeTable, foreign);
  EXPECT_FALSE(nodes.AttachGroup("G", 20ms));
  EXPECT_FALSE(nodes.RegisterNode({1, 1, self, 1}));
  EXPECT_EQ(owner->view(), foreign);
}

TEST_F(LauncherTables, LaunchBlockEndsAtItsLengthWhichMustLieInside) {
  const std::pair<uint32_t, const char*> cases[] = {{2, "{}"}, {7, ""}, {0xFFFFFFFF, ""}};
  for (const auto& [length, text] : cases) {
    const auto block =
        os::SharedMemory::open("TxSHM_WKT_PROCESSID_12", words({9, length}) + "{}junk");
    EXPECT_EQ(LaunchBlock::of(12).ReadLaunchParams(), text);
  }
  EXPECT_EQ(LaunchBlock::of(12).ReadLaunchParams(), "");
}

}  // namespace
}  // namespace gsk::ipc
