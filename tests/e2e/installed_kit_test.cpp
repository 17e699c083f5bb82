// A game developer's first steps: install the kit, build the C example against its CMake package,
// and run it.

#include <fmt/format.h>

#include "tests/support/staged_test.h"

namespace gsk::test {
namespace {

class InstalledKitTest : public StagedTest {
 protected:
  static void run(const std::vector<std::string>& words) {
    const ProgramResult result = runProgram(words);
    ASSERT_EQ(result.exitCode, 0) << fmt::format("{}\n{}", fmt::join(words, " "), result.output);
  }
};

TEST_F(InstalledKitTest, ExampleBuildsAgainstThePackageAndShowsABulletin) {
  const auto prefix = stage.temp() / "prefix";
  const auto exampleBuild = stage.temp() / "example";
  run({GSK_CMAKE, "--install", buildFolder().string(), "--prefix", prefix.string()});
  // A game that loads a sanitized kit carries the same runtime, which has to be loaded first.
  const std::string sanitize = *GSK_SANITIZE ? fmt::format("-fsanitize={}", GSK_SANITIZE) : "";
  run({GSK_CMAKE, "-S", (sourceFolder() / "examples/bulletin").string(), "-B",
       exampleBuild.string(), "-G", "Ninja", "-DCMAKE_PREFIX_PATH=" + prefix.string(),
       "-DCMAKE_C_FLAGS=" + sanitize, "-DCMAKE_EXE_LINKER_FLAGS=" + sanitize});
  run({GSK_CMAKE, "--build", exampleBuild.string()});

  // The installed kit lacks the sandbox's stand-ins and signed configuration; the stage's copy has
  // them, and the example's run path gives way to this.
  Companion example({.program = exampleBuild / "bulletin",
                     .arguments = {stage.userData().string()},
                     .environment = {"LD_LIBRARY_PATH=" + stage.kit().string()}});
  services.awaitPage("bulletin");
  services.clickInPage("bulletin", "#close");
  EXPECT_EQ(example.awaitLine(), R"(bulletin: {"code":0})");
  ASSERT_TRUE(example.process().wait(kPatience));
  EXPECT_EQ(example.process().exitCode(), 0);
}

}  // namespace
}  // namespace gsk::test
