// Measures the kit's speed figures and their baselines, and prints them as one table.
// A missed aim is reported, not failed: only a figure that cannot be measured is an error.

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "bench/figure.h"
#include "platform/os/files.h"
#include "sandbox/stage/programs.h"

namespace {

using namespace gsk;
using namespace gsk::bench;

constexpr int kBaselineRuns = 5;

/** Where the bench writes. What the programs under measurement say, which would break up the
 *  table, goes to a log instead. */
struct Output {
  std::FILE* table;
  std::FILE* errors;
  std::filesystem::path log;
  /** Of the table's two columns of names. */
  size_t figureWidth = 0;
  size_t baselineWidth = 0;
};

/** Makes the log the standard output and error that every process inherits, and keeps the
 *  terminal's for the table and the bench's own errors. */
Output divertOutput() {
  const std::filesystem::path log = buildFolder() / "bench.log";
  const os::Descriptor file(::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!file) throw StepFailure("cannot write " + log.string());
  std::fflush(nullptr);
  Output output{::fdopen(::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3), "w"),
                ::fdopen(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3), "w"), log};
  if (!output.table || !output.errors || ::dup2(file.get(), STDOUT_FILENO) < 0 ||
      ::dup2(file.get(), STDERR_FILENO) < 0) {
    throw StepFailure("cannot send the programs' output to " + log.string());
  }
  std::setvbuf(output.table, nullptr, _IOLBF, 0);
  return output;
}

void printRow(const Output& output, std::string_view figure, std::string_view measured,
              std::string_view baseline, std::string_view base, std::string_view ratio,
              std::string_view aim, std::string_view verdict) {
  fmt::print(output.table, "{:<{}} {:>10}  {:<{}} {:>10} {:>9} {:>9}  {}\n", figure,
             output.figureWidth, measured, baseline, output.baselineWidth, base, ratio, aim,
             verdict);
}

/** Wide enough for every name. */
void fitColumns(Output& output) {
  for (const Figure::Definition& figure : Figure::all()) {
    output.figureWidth = std::max(output.figureWidth, figure.name.size());
    if (figure.baseline) {
      output.baselineWidth = std::max(output.baselineWidth, figure.baseline->name.size());
    }
  }
}

double measureOnce(const std::function<double(Stage&)>& measure) {
  Stage stage;
  const auto resultFile = stage.root() / "figure";
  std::fflush(nullptr);
  const pid_t id = ::fork();
  if (id == 0) {
    try {
      os::replaceFile(resultFile, fmt::format("{}", measure(stage)));
    } catch (const std::exception& error) {
      fmt::print(stderr, "{}\n", error.what());
    }
    std::exit(0);
  }
  // A figure that cannot be measured is a NaN, which the table reports; fork fails with -1.
  auto child = id > 0 ? os::Process::open(id) : std::nullopt;
  if (!child) return NAN;
  child->wait();
  const auto result = os::readFile(resultFile);
  return result ? std::stod(*result) : NAN;
}

double measure(const std::function<double(Stage&)>& once, int runs) {
  std::vector<double> values(runs);
  std::ranges::generate(values, [&] { return measureOnce(once); });
  return std::ranges::any_of(values, [](double v) { return std::isnan(v); }) ? NAN : median(values);
}

double valueOf(const Baseline& baseline) {
  static std::map<const Baseline*, double> known;
  if (!baseline.measure) return baseline.fixed;
  if (!known.contains(&baseline)) known[&baseline] = measure(baseline.measure, kBaselineRuns);
  return known[&baseline];
}

std::string amount(double value, Figure::Unit unit = Figure::Unit::Seconds) {
  if (unit == Figure::Unit::Megabytes) return fmt::format("{:.1f} MB", value);
  if (value < 1e-6) return fmt::format("{:.1f} ns", value * 1e9);
  if (value < 1e-3) return fmt::format("{:.1f} us", value * 1e6);
  return fmt::format("{:.1f} ms", value * 1e3);
}

std::string ratio(double value, const Baseline& baseline) {
  return baseline.measure ? fmt::format("{:.2f}x", value) : fmt::format("{:.2g}%", value * 100);
}

bool report(const Output& output, const Figure::Definition& figure) {
  const double value = measure(figure.measure, figure.runs);
  const Baseline* baseline = figure.baseline;
  const double base = baseline ? valueOf(*baseline) : 1;
  const bool measured = !std::isnan(value / base);
  printRow(output, figure.name, amount(value, figure.unit), baseline ? baseline->name : "",
           baseline ? amount(base) : "", baseline ? ratio(value / base, *baseline) : "",
           baseline ? ratio(figure.aim, *baseline) : amount(figure.aim, figure.unit),
           !measured                    ? "FAILED"
           : value / base <= figure.aim ? "met"
                                        : "MISSED");
  return measured;
}

}  // namespace

int main(int count, char** arguments) {
  std::optional<Output> output;
  try {
    output = divertOutput();
    fitColumns(*output);
    const std::vector<std::string> words(arguments + 1, arguments + count);
    printRow(*output, "figure", "measured", "baseline", "", "ratio", "aim", "");
    bool allMeasured = true;
    for (const Figure::Definition& figure : Figure::all()) {
      const auto isNamed = [&](auto& word) { return figure.name.find(word) != std::string::npos; };
      if (words.empty() || std::ranges::any_of(words, isNamed)) {
        allMeasured &= report(*output, figure);
      }
    }
    if (words.empty()) {
      for (const Baseline* each : {&kSocketRoundTrip, &kBareWindow, &kBareWebView,
                                   &kBareWarmWebView, &kBareSoftwareWebView}) {
        printRow(*output, "", "", each->name, amount(valueOf(*each)), "", "", "");
      }
    }
    if (!allMeasured) {
      fmt::print(output->errors, "Some figures could not be measured: see {}\n",
                 output->log.string());
    }
    return allMeasured ? 0 : 1;
  } catch (const std::exception& error) {
    fmt::print(output ? output->errors : stderr, "Failed: {}{}\n", error.what(),
               output ? "; see " + output->log.string() : "");
    return 1;
  }
}
