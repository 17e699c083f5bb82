#include "sandbox/stage/log_tail.h"

#include <gmock/gmock.h>

#include "common/base/log.h"
#include "sandbox/stage/wait.h"
#include "tests/support/temp_folder.h"

namespace gsk::test {
namespace {

using sandbox::LogTail;

std::string lines(int from, int to) {
  std::string text;
  for (int line = from; line < to; ++line) text += fmt::format("line {}\n", line);
  return text;
}

void logLines(int from, int to) {
  for (int line = from; line < to; ++line) LOG_INFO("line {}", line);
}

TEST(LogTailTest, HoldsExactlyWhatWasLoggedSinceThroughRotations) {
  const TempFolder folder;
  const auto file = folder / "logs/a.log";
  ASSERT_TRUE(log::toFile({.name = "tail", .file = file, .pattern = "%v", .bytesPerFile = 100}));
  const LogTail fromTheStart(file);
  logLines(0, 5);
  const LogTail later(file);
  // Each file takes about ten lines: the log rotates twice from here.
  logLines(5, 25);
  EXPECT_EQ(fromTheStart.text(), lines(0, 25));
  EXPECT_EQ(later.text(), lines(5, 25));
  EXPECT_EQ(LogTail(file).text(), "");

  logLines(25, 60);
  EXPECT_THROW(later.text(), sandbox::StepFailure) << "the file it started in has gone";
}

}  // namespace
}  // namespace gsk::test
