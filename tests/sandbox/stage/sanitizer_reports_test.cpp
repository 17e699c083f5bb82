// A sanitizer's report fails the run of the tests however late it comes.

#include "tests/support/sanitizer_reports.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/os/files.h"
#include "platform/os/process.h"
#include "platform/os/quick_end.h"
#include "sandbox/stage/programs.h"
#include "tests/support/temp_folder.h"

namespace gsk::test {
namespace {

using namespace std::chrono_literals;
using sandbox::kLeaksAreChecked;
using ::testing::HasSubstr;

constexpr char kLeavesALateLeak[] = "SanitizerReports.DISABLED_LeavesACopyThatLeaksAfterTheTest";

/** Run only by the test below, in a test program of its own: its copy ends after the last test
 *  has, through the end that the kit's programs take. */
TEST(SanitizerReports, DISABLED_LeavesACopyThatLeaksAfterTheTest) {
  if (::fork() != 0) return;
  reportSanitizerFindingsOfThisCopy();
  std::this_thread::sleep_for(500ms);
  char* volatile leaked = new char[4096];
  leaked[0] = 1;
  leaked = nullptr;
  os::endNow(0);
}

TEST(SanitizerReports, AReportThatComesAfterTheLastTestFailsTheRun) {
  if (!kLeaksAreChecked) GTEST_SKIP() << "built without the leak checker";
  const TempFolder folder;
  const std::filesystem::path errors = folder.path() / "errors";
  const os::Descriptor log(::open(errors.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
  std::optional<os::Process> run =
      os::Process::spawn({.program = "/proc/self/exe",
                          .arguments = {std::string("--gtest_filter=") + kLeavesALateLeak,
                                        "--gtest_also_run_disabled_tests"},
                          .errors = &log});
  ASSERT_TRUE(run);
  ASSERT_TRUE(run->wait(60s));
  const std::string text = os::readFile(errors).value_or("");
  EXPECT_EQ(run->exitCode(), 1) << text;
  EXPECT_THAT(text, HasSubstr("after the last test"));
  EXPECT_THAT(text, HasSubstr("4096 byte(s) leaked"));
}

}  // namespace
}  // namespace gsk::test
