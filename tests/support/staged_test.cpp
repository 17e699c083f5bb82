#include "tests/support/staged_test.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/os/files.h"
#include "tests/support/sanitizer_reports.h"

namespace gsk::test {
namespace {

int failuresSoFar() {
  const auto* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  int failures = 0;
  for (int index = 0; index < result->total_part_count(); ++index) {
    failures += result->GetTestPartResult(index).failed();
  }
  return failures;
}

[[noreturn]] void runAndExit(const std::function<void()>& body) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  reportSanitizerFindingsOfThisCopy();
  const int inherited = failuresSoFar();
  try {
    body();
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
  std::exit(failuresSoFar() > inherited ? 1 : 0);
}

}  // namespace

GameRun::GameRun(const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t id = ::fork();
  if (id == 0) runAndExit(body);
  process_ = os::Process::open(id).value();
}

GameRun::~GameRun() {
  process_->kill();
  process_->wait();
}

int GameRun::finish() {
  await(
      "the game to exit", [&] { return !process_->running(); }, 4 * kPatience);
  return process_->exitCode().value_or(-1);
}

std::optional<int> GameRun::finish(std::chrono::milliseconds limit) {
  if (!process_->wait(limit)) return std::nullopt;
  return process_->exitCode().value_or(-1);
}

size_t residentBytes(int process) {
  const std::string name = process ? std::to_string(process) : "self";
  const std::string status = os::readFile("/proc/" + name + "/status").value_or("");
  const size_t line = status.find("VmRSS:");
  return line == std::string::npos ? 0 : std::stoul(status.substr(line + 6)) * 1024;
}

void strandWithoutRuntimeFolder(const Stage& stage) {
  constexpr uid_t kNobody = 65534;
  ::unsetenv("XDG_RUNTIME_DIR");
  const std::filesystem::path taken = stage.temp() / ("gsk-" + std::to_string(::geteuid()));
  std::filesystem::create_directories(taken);
  ASSERT_EQ(::chown(taken.c_str(), kNobody, kNobody), 0) << "the tests need to run as root";
  ::setenv("XDG_CACHE_HOME", (stage.home() / std::string(120, 'c')).c_str(), 1);
}

void StagedTest::play(const std::function<void()>& body) {
  EXPECT_EQ(GameRun(body).finish(), 0) << "the game's exit code (128 and above: a signal)";
}

}  // namespace gsk::test
