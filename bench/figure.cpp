#include "bench/figure.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>

#include "common/base/clock.h"

namespace gsk::bench {
namespace {

using Seconds = std::chrono::duration<double>;

std::vector<Figure::Definition>& definitions() {
  static std::vector<Figure::Definition> defined;
  return defined;
}

struct TimeKeeper final : benchmark::BenchmarkReporter {
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    seconds = runs.at(0).real_accumulated_time / static_cast<double>(runs.at(0).iterations);
  }

  double seconds = 0;
};

double processorSeconds(os::ProcessId process) {
  clockid_t clock{};
  timespec used{};
  if (::clock_getcpuclockid(process, &clock) != 0 || ::clock_gettime(clock, &used) != 0) {
    throw StepFailure(fmt::format("there is no process {}", process));
  }
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

}  // namespace

Figure::Figure(Definition definition) {
  definitions().push_back(std::move(definition));
}

const std::vector<Figure::Definition>& Figure::all() {
  return definitions();
}

double secondsPerCall(const std::function<void()>& call) {
  benchmark::RegisterBenchmark("call", [&](benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) call();
  })->UseRealTime();
  TimeKeeper keeper;
  benchmark::RunSpecifiedBenchmarks(&keeper);
  benchmark::ClearRegisteredBenchmarks();
  return keeper.seconds;
}

double secondsFor(const std::function<void()>& step) {
  const Stopwatch stopwatch;
  step();
  return Seconds(stopwatch.elapsed()).count();
}

double median(std::vector<double> values) {
  std::ranges::sort(values);
  return (values.at((values.size() - 1) / 2) + values.at(values.size() / 2)) / 2;
}

double processorShare(os::ProcessId process) {
  const double before = processorSeconds(process);
  const double watched =
      secondsFor([] { waitUntil([] { return false; }, std::chrono::seconds(3)); });
  return (processorSeconds(process) - before) / watched;
}

double residentMegabytes(os::ProcessId process) {
  double pages = 0;
  double resident = 0;
  if (!(std::ifstream(fmt::format("/proc/{}/statm", process)) >> pages >> resident)) {
    throw StepFailure(fmt::format("there is no process {}", process));
  }
  return resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

double mappedMegabytes(os::ProcessId process, std::string_view name) {
  std::ifstream mappings(fmt::format("/proc/{}/maps", process));
  if (!mappings) throw StepFailure(fmt::format("there is no process {}", process));
  double bytes = 0;
  for (std::string line; std::getline(mappings, line);) {
    size_t start = 0;
    size_t end = 0;
    const bool readable = std::sscanf(line.c_str(), "%zx-%zx", &start, &end) == 2;
    // The path is the last field; anonymous mappings have none.
    const size_t path = line.find('/');
    if (readable && path != line.npos && line.find(name, path) != line.npos) {
      bytes += static_cast<double>(end - start);
    }
  }
  return bytes / 1e6;
}

}  // namespace gsk::bench
