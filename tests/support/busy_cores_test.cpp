// The busy loops that load a machine for a test, as the test ends in ways that unwind nothing.

#include "tests/support/busy_cores.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace gsk::test {
namespace {

using namespace std::chrono_literals;

struct Death {
  const char* how;
  /** What the test does to end; else the signal that ends it from outside. */
  void (*dies)();
  int signal = 0;
};

constexpr int kLoops = 3;

TEST(BusyCoresTest, LoopsEndWithATestThatDiesWithoutUnwinding) {
  const Death deaths[] = {
      {"aborts", [] { std::abort(); }},
      {"crashes", [] { ::raise(SIGSEGV); }},
      {"is killed", nullptr, SIGKILL},
      {"is ended by a signal it does not handle", nullptr, SIGTERM},
  };
  for (const Death& death : deaths) {
    SCOPED_TRACE(std::string("a test that ") + death.how);
    int ids[2];
    int go[2];
    ASSERT_EQ(::pipe(ids), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t test = ::fork();
    ASSERT_GE(test, 0);
    if (test == 0) {
      const rlimit noCore{};
      ::setrlimit(RLIMIT_CORE, &noCore);
      ::close(go[1]);
      const BusyCores busy(kLoops);
      const auto& loops = busy.loops();
      (void)!::write(ids[1], loops.data(), loops.size() * sizeof(os::ProcessId));
      char nothing;
      (void)!::read(go[0], &nothing, 1);
      if (death.dies) death.dies();
      ::pause();
      ::_exit(0);
    }
    ::close(ids[1]);
    ::close(go[0]);
    os::ProcessId loopIds[kLoops]{};
    ASSERT_EQ(::read(ids[0], loopIds, sizeof loopIds), static_cast<ssize_t>(sizeof loopIds));
    ::close(ids[0]);
    std::vector<os::Process> loops;
    for (const os::ProcessId id : loopIds) loops.push_back(os::Process::open(id).value());
    std::optional<os::Process> dying = os::Process::open(test);
    ASSERT_TRUE(dying);
    ::close(go[1]);
    if (death.signal) ::kill(test, death.signal);
    ASSERT_TRUE(dying->wait(10s));
    EXPECT_NE(dying->exitCode(), 0);

    const auto bound = std::chrono::steady_clock::now() + 5s;
    for (os::Process& loop : loops) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(std::max(
          bound - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration{}));
      EXPECT_TRUE(loop.wait(left)) << "the loop " << loop.id() << " outlived its test";
      loop.kill();
      loop.wait();
    }
  }
}

}  // namespace
}  // namespace gsk::test
