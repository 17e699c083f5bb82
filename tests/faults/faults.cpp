#include "tests/faults/faults.h"

#include <csignal>
#include <fstream>
#include <thread>

#include "common/base/text.h"
#include "platform/os/files.h"

namespace gsk::test {

int faultRounds(int usual) {
  const char* rounds = std::getenv("GSK_FAULT_ROUNDS");
  return rounds ? static_cast<int>(parseInteger(rounds).value_or(usual)) : usual;
}

std::mt19937& randomness() {
  static std::mt19937 engine = [] {
    const char* given = std::getenv("GSK_FAULT_SEED");
    const auto seed =
        given ? static_cast<unsigned>(parseInteger(given).value_or(0))
              : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    figure("seed (GSK_FAULT_SEED)", seed);
    return std::mt19937(seed);
  }();
  return engine;
}

std::mt19937 randomnessForAThread() {
  return std::mt19937(randomness()());
}

int randomBetween(int low, int high, std::mt19937& from) {
  return std::uniform_int_distribution(low, high)(from);
}

void pauseAtRandom(std::chrono::milliseconds longest, std::mt19937& from) {
  std::this_thread::sleep_for(
      std::chrono::milliseconds(randomBetween(0, static_cast<int>(longest.count()), from)));
}

std::jthread strikeAtRandom(std::chrono::milliseconds longest, std::function<void()> fault) {
  return std::jthread(
      [longest, fault = std::move(fault), draws = randomnessForAThread()]() mutable {
        pauseAtRandom(longest, draws);
        fault();
      });
}

namespace {

std::filesystem::path tallyFile() {
  const char* stage = std::getenv("GSK_SANDBOX_STAGE");
  if (!stage) throw StepFailure("a tally needs a stage");
  return std::filesystem::path(stage) / "tmp/fault_tallies";
}

}  // namespace

void tally(const std::string& name, long amount) {
  std::ofstream(tallyFile(), std::ios::app) << amount << ' ' << name << '\n';
}

long tallied(const std::string& name) {
  std::ifstream lines(tallyFile());
  long sum = 0;
  long amount = 0;
  std::string counted;
  while (lines >> amount && std::getline(lines >> std::ws, counted)) {
    if (counted == name) sum += amount;
  }
  return sum;
}

bool isStopped(os::ProcessId process) {
  const std::string stat = os::readFile(fmt::format("/proc/{}/stat", process)).value_or("");
  // The state follows the name, which is in parentheses and may hold anything.
  const size_t end = stat.rfind(')');
  return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] == 'T';
}

void suspend(os::ProcessId process) {
  ::kill(process, SIGSTOP);
  await("the process to stop", [&] { return isStopped(process); });
}

}  // namespace gsk::test
