#include "platform/os/environment.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/os/environment_reads.h"
#include "platform/os/process.h"
#include "tests/platform/os/held_environment_move.h"
#include "tests/support/environment_churn.h"
#include "tests/support/environment_witness.h"
#include "tests/support/staged_test.h"

namespace gsk::test {
namespace {

std::set<std::string> entriesOf(const os::Environment& environment) {
  const std::vector<std::string> entries = environment.overlaidWith({});
  return {entries.begin(), entries.end()};
}

TEST(EnvironmentTest, CopyHoldsEveryVariableThatStaysPutWhileAGameThreadChangesOthers) {
  // Each game is a process of its own, started afresh: how often the environment moves depends on
  // where the heap happens to lay it out.
  constexpr int kGames = 12;
  constexpr int kCopies = 20;
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int game = 0; game < kGames; ++game) {
    EXPECT_EXIT(
        {
          const std::set<std::string> untouched = environmentEntries();
          const EnvironmentChurn churn(kChurnedVariables);
          for (int copy = 0; copy < kCopies; ++copy) {
            const std::optional<os::Environment> environment = os::Environment::current();
            const std::string missing =
                environment ? lacking(untouched, entriesOf(*environment)) : "no copy";
            if (!missing.empty()) std::fprintf(stderr, "copy %d lacks %s\n", copy, missing.c_str());
            if (!missing.empty()) std::_Exit(1);
          }
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << "game " << game;
  }
}

TEST(EnvironmentTest, CopyIsNotTakenFromTheBlockThatAGameThreadHeldUpMidMoveHasFreed) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers keep the allocator to themselves";
#endif
  // Longer than two reads take on a busy machine, and as long as a copy may then wait.
  constexpr auto kHold = std::chrono::milliseconds(300);
  EXPECT_EXIT(
      {
        const std::set<std::string> untouched = environmentEntries();
        HeldEnvironmentMove held(kHold);
        std::jthread game([&] {
          for (int i = 0; !held.happened(); ++i) {
            ::setenv(("GSK_MOVED_" + std::to_string(i)).c_str(), "1", 1);
          }
        });
        held.awaitHeld();
        const std::optional<os::Environment> environment = os::Environment::current();
        held.release();
        const std::set<std::string> entries =
            environment ? entriesOf(*environment) : std::set<std::string>{};
        const std::string missing = environment ? lacking(untouched, entries) : "no copy";
        if (!missing.empty()) std::fprintf(stderr, "the copy lacks %s\n", missing.c_str());
        std::_Exit(missing.empty() && !entries.contains(HeldEnvironmentMove::kReusedEntry) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(EnvironmentTest, ReadsThatNeverAgreeGiveTheEntriesMostOfThemHold) {
  // Eight reads, each met by a change of its own, and so none like the one before.
  const auto reads = [](const std::function<void(int, std::vector<std::string>&)>& change) {
    std::vector<std::vector<std::string>> reads;
    for (int read = 0; read < 8; ++read) {
      reads.push_back({"HOME=/home/player", "PATH=/bin", "TICK=" + std::to_string(read)});
      change(read, reads.back());
    }
    return reads;
  };
  const struct {
    const char* change;
    std::vector<std::vector<std::string>> reads;
    std::set<std::string> notHeld;
  } cases[] = {
      {"the newest lacks an entry",
       reads([](int read, auto& entries) {
         if (read == 7) entries.erase(entries.begin());
       }),
       {}},
      {"the newest holds one from reused memory",
       reads([](int read, auto& entries) {
         if (read == 7) entries.push_back(HeldEnvironmentMove::kReusedEntry);
       }),
       {HeldEnvironmentMove::kReusedEntry}},
      {"the newest and one more hold another value",
       reads([](int read, auto& entries) {
         if (read >= 6) entries[1] = "PATH=/reused";
       }),
       {"PATH=/reused"}},
      {"each read lacks another entry",
       reads([](int read, auto& entries) { entries.erase(entries.begin() + read % 2); }),
       {}},
  };
  const std::set<std::string> held{"HOME=/home/player", "PATH=/bin"};
  for (const auto& [change, script, notHeld] : cases) {
    size_t next = 0;
    const auto entries = os::settledEntries([&, &script = script] {
      return next < script.size() ? std::optional(script[next++]) : std::nullopt;
    });
    ASSERT_TRUE(entries) << change;
    const std::set<std::string> got(entries->begin(), entries->end());
    for (const std::string& entry : held)
      EXPECT_TRUE(got.contains(entry)) << change << ": " << entry;
    for (const std::string& entry : notHeld) EXPECT_FALSE(got.contains(entry)) << change;
  }
}

TEST(EnvironmentTest, UnreadableEnvironmentKeepsTheCopyTakenBeforeOrStartsNoChild) {
  // In a process of its own, since the copy is kept for the rest of the process.
  EXPECT_EXIT(
      {
        ::setenv("GSK_KEPT", "before", 1);
        const bool keptFirst = os::Environment::keep();
        // An environment whose block cannot be read at all.
        char** const readable = environ;
        environ = static_cast<char**>(
            ::mmap(nullptr, ::getpagesize(), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        const bool keptAgain = os::Environment::keep();
        environ = readable;
        const auto earlier = os::Environment::kept();
        std::exit(keptFirst && !keptAgain && earlier && earlier->value("GSK_KEPT") == "before" ? 0
                                                                                               : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        char** const readable = environ;
        environ = static_cast<char**>(
            ::mmap(nullptr, ::getpagesize(), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        const bool kept = os::Environment::keep();
        environ = readable;
        const bool started = os::Process::spawn({.program = "true"}).has_value();
        std::exit(!kept && !os::Environment::kept() && !started ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace gsk::test
