// Measures the kit's speed figures and their baselines, and prints them as one table.
// A missed aim is reported, not failed: only a figure that cannot be measured is an error.

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "bench/figure.h"
#include "platform/os/files.h"

namespace {

using namespace gsk;
using namespace gsk::bench;

constexpr int kBaselineRuns = 5;
constexpr const char* kRow = "{:<56} {:>10}  {:<20} {:>10} {:>9} {:>9}  {}\n";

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

bool report(const Figure::Definition& figure) {
  const double value = measure(figure.measure, figure.runs);
  const Baseline* baseline = figure.baseline;
  const double base = baseline ? valueOf(*baseline) : 1;
  const bool measured = !std::isnan(value / base);
  fmt::print(fmt::runtime(kRow), figure.name, amount(value, figure.unit),
             baseline ? baseline->name : "", baseline ? amount(base) : "",
             baseline ? ratio(value / base, *baseline) : "",
             baseline ? ratio(figure.aim, *baseline) : amount(figure.aim, figure.unit),
             !measured                    ? "FAILED"
             : value / base <= figure.aim ? "met"
                                          : "MISSED");
  return measured;
}

}  // namespace

int main(int count, char** arguments) try {
  const std::vector<std::string> words(arguments + 1, arguments + count);
  fmt::print(fmt::runtime(kRow), "figure", "measured", "baseline", "", "ratio", "aim", "");
  bool allMeasured = true;
  for (const Figure::Definition& figure : Figure::all()) {
    const auto isNamed = [&](auto& word) { return figure.name.find(word) != std::string::npos; };
    if (words.empty() || std::ranges::any_of(words, isNamed)) allMeasured &= report(figure);
  }
  if (words.empty()) {
    for (const Baseline* each : {&kSocketRoundTrip, &kBareWindow, &kBareWebView, &kBareWarmWebView,
                                 &kBareSoftwareWebView}) {
      fmt::print(fmt::runtime(kRow), "", "", each->name, amount(valueOf(*each)), "", "", "");
    }
  }
  return allMeasured ? 0 : 1;
} catch (const std::exception& error) {
  fmt::print(stderr, "Failed: {}\n", error.what());
  return 1;
}
