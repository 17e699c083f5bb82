#include "platform/os/process.h"

#include <fcntl.h>

#include <csignal>

#include "platform/os/environment.h"
#include "platform/os/standard_streams.h"
#include "tests/support/staged_test.h"
#include "tests/support/standard_streams.h"

namespace gsk::test {
namespace {

using namespace std::chrono_literals;
using ::testing::Each;
using ::testing::ElementsAre;

TEST(ProcessTest, ChildGetsItsArgumentsAndNoneOfOurDescriptors) {
  EXPECT_EQ(runProgram({"printf", "[%s]", "a b", "", "$HOME;\"\xff"}).output,
            "[a b][][$HOME;\"\xff]");

  const os::Descriptor careless(::fcntl(STDIN_FILENO, F_DUPFD, 70));
  EXPECT_EQ(runProgram({"test", "-e", "/proc/self/fd/70"}).exitCode, 1);
  EXPECT_FALSE(os::Process::spawn({.program = "/no/such/program"}));

  auto child = os::Process::spawn(
      {.program = "sh", .arguments = {"-c", "exit $HOME"}, .environment = {"HOME=7"}});
  ASSERT_TRUE(child->wait());
  EXPECT_EQ(child->exitCode(), 7);
}

TEST(ProcessTest, ChildInheritsTheKeptEnvironmentAndIsFoundInItsPath) {
  // In a process of its own, since the copy is kept for the rest of the process.
  EXPECT_EXIT(
      {
        ::setenv("GSK_KEPT", "at the start", 1);
        os::Environment::keep();
        ::setenv("GSK_KEPT", "changed later", 1);
        ::setenv("PATH", "/no/such/folder", 1);
        auto child = os::Process::spawn(
            {.program = "sh", .arguments = {"-c", R"(test "$GSK_KEPT" = "at the start")"}});
        std::exit(child && child->wait() ? child->exitCode().value_or(-1) : 99);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ProcessTest, ClosedStandardStreamsGetTheNullDeviceHereAndInAChild) {
  std::optional<WithoutStandardStreams> closed(std::in_place);
  // Files of the kit, which close on exec, take 0 and 2; 1 stays closed.
  const os::Descriptor input(::open("/dev/zero", O_RDONLY | O_CLOEXEC));
  std::optional<os::Descriptor> output(std::in_place, ::open("/dev/zero", O_RDONLY | O_CLOEXEC));
  const os::Descriptor errors(::open("/dev/zero", O_RDONLY | O_CLOEXEC));
  output.reset();
  const auto childStreams = [] {
    auto child = os::Process::spawn({.program = "sleep", .arguments = {"600"}});
    const auto streams = standardStreamsOf(child->id());
    child->kill();
    child->wait();
    return streams;
  }();

  os::fillClosedStandardStreams();
  const auto here = standardStreamsOf(os::currentProcessId());
  closed.reset();
  EXPECT_THAT(childStreams, Each(std::filesystem::path("/dev/null")));
  EXPECT_THAT(here, ElementsAre("/dev/zero", "/dev/null", "/dev/zero"));
}

TEST(ProcessTest, EndIsNoticedEvenIfTheGameIgnoresItsChildren) {
  for (const auto disposition : {SIG_IGN, SIG_DFL}) {
    std::signal(SIGCHLD, disposition);
    auto child = os::Process::spawn({.program = "sleep", .arguments = {"600"}});
    auto stranger = os::Process::open(child->id());
    const os::Wakeup cancel;
    cancel.raise();
    EXPECT_FALSE(child->wait(cancel));
    EXPECT_FALSE(child->wait(1ms));

    stranger->kill();
    EXPECT_TRUE(child->wait(kPatience));
    EXPECT_FALSE(stranger->running());
  }
}

}  // namespace
}  // namespace gsk::test
