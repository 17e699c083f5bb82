#include "platform/os/process.h"

#include <fcntl.h>

#include <csignal>

#include "tests/support/staged_test.h"

namespace gsk::test {
namespace {

using namespace std::chrono_literals;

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
