// A stage holds a copy of what the build made, and only that.

#include "sandbox/stage/stage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "common/base/text.h"
#include "platform/os/files.h"
#include "platform/os/process.h"
#include "sandbox/stage/programs.h"

namespace gsk::test {
namespace {

namespace fs = std::filesystem;
using sandbox::Stage;
using sandbox::StageOptions;

/** A file that a run of the kit left beside it, as the account library leaves its store. */
class StrayFile {
 public:
  explicit StrayFile(const fs::path& folder)
      : path_(folder / ("stray-" + std::to_string(os::currentProcessId()))) {
    os::replaceFile(path_, "left by a player's own run");
  }
  StrayFile(const StrayFile&) = delete;
  ~StrayFile() { fs::remove(path_); }

  fs::path name() const { return path_.filename(); }

 private:
  fs::path path_;
};

TEST(StageTest, HoldsOnlyWhatTheBuildMadeAndKeepsWhatATestWritesThereToItself) {
  const fs::path built = sandbox::buildFolder() / "kit";
  const StrayFile stray(built);
  const std::string settings = os::readFile(built / "gsk.ini").value();
  {
    const Stage stage({.screen = StageOptions::Screen::None});
    EXPECT_FALSE(fs::exists(stage.kit() / stray.name()));
    for (const char* made : {"libzksdk.so", "Castellan", "gsk.ini", "SampleGame", "VeRuzArodezu",
                             "sdkresources/font/Headline.ttf"}) {
      EXPECT_TRUE(fs::exists(stage.kit() / made)) << made;
    }
    std::ofstream(stage.kit() / "gsk.ini", std::ios::app) << "\n; a test's own line\n";
    EXPECT_NE(os::readFile(stage.kit() / "gsk.ini").value(), settings);
  }
  const std::string after = os::readFile(built / "gsk.ini").value();
  // Compared whole, a difference would print the file twice.
  EXPECT_TRUE(after == settings) << "the build's own gsk.ini changed";
  // So that a failure here spoils no other test.
  if (after != settings) os::replaceFile(built / "gsk.ini", settings);
}

TEST(StageTest, ASetUpThatFailsLeavesNoFolderBehind) {
  // Xvfb refuses a screen of no width.
  EXPECT_THROW(Stage({.screen = StageOptions::Screen::Virtual, .screenWidth = -5}),
               sandbox::StepFailure);
  // The stage had entered its folders before it failed.
  const fs::path home = std::getenv("HOME");
  const fs::path runtime = std::getenv("XDG_RUNTIME_DIR");
  ASSERT_TRUE(home.string().find("stages/") != std::string::npos) << home;
  EXPECT_FALSE(fs::exists(home.parent_path())) << home.parent_path();
  EXPECT_FALSE(fs::exists(runtime)) << runtime;
}

TEST(StageTest, MakesItsRuntimeFolderInTheTemporaryFolderOrInTmpWhereSocketsWouldNotFit) {
  const std::string before = textOf(std::getenv("TMPDIR"));
  std::string made = "/tmp/gsk-machine-temp-XXXXXX";
  ASSERT_TRUE(::mkdtemp(made.data()));
  const fs::path machine = made;
  const fs::path tooLong = machine / std::string(80, 't');
  fs::create_directories(tooLong);
  const auto runtimeFolderParent = [] {
    const Stage stage({.screen = StageOptions::Screen::None});
    return fs::path(std::getenv("XDG_RUNTIME_DIR")).parent_path();
  };

  ::setenv("TMPDIR", machine.c_str(), 1);
  EXPECT_EQ(runtimeFolderParent(), machine);
  // The stage has set TMPDIR to a folder of its own, which the next one sees.
  EXPECT_EQ(runtimeFolderParent(), machine);
  ::setenv("TMPDIR", tooLong.c_str(), 1);
  EXPECT_EQ(runtimeFolderParent(), "/tmp");

  fs::remove_all(machine);
  before.empty() ? ::unsetenv("TMPDIR") : ::setenv("TMPDIR", before.c_str(), 1);
}

}  // namespace
}  // namespace gsk::test
