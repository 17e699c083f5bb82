#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/stage/stage.h"

namespace gsk::bench {

using namespace gsk::sandbox;

/** What a figure is compared with, measured in the same run. Times are in seconds. */
struct Baseline {
  std::string name;
  std::function<double(Stage&)> measure;
  /** Its value if there is nothing to measure. */
  double fixed = 0;
};

/** One frame at 60 Hz. */
extern const Baseline kFrame;
/** One second, for a figure that is processor time per second. */
extern const Baseline kCore;
/** A small message to another process and back over a Unix socket. */
extern const Baseline kSocketRoundTrip;
/** From starting a process until its plain Qt window is on the screen. */
extern const Baseline kBareWindow;
/** From creating the process's first QWebEngineView until a sandbox page's first script runs. */
extern const Baseline kBareWebView;
/** The same for a later view, with the engine already running. */
extern const Baseline kBareWarmWebView;
/** The first view again, drawn without the graphics card as Castellan draws. */
extern const Baseline kBareSoftwareWebView;

/** One row of the table. A file in figures/ adds one by defining a constant of this type. */
class Figure {
 public:
  enum class Unit { Seconds, Megabytes };

  struct Definition {
    std::string name;
    /** Null for a figure whose aim is a plain amount. */
    const Baseline* baseline = nullptr;
    /** The highest ratio to the baseline, or amount, that meets the aim. */
    double aim = 0;
    /** The median of this many runs counts. */
    int runs = 1;
    Unit unit = Unit::Seconds;
    /** Each run has a process and a stage of its own, so it may load libraries and be the game. */
    std::function<double(Stage&)> measure;
  };

  explicit Figure(Definition definition);

  static const std::vector<Definition>& all();
};

/** The time one call takes, over as many calls as give a steady figure. */
double secondsPerCall(const std::function<void()>& call);

/** The time that `step` takes, once. */
double secondsFor(const std::function<void()>& step);

double median(std::vector<double> values);

/** The processor time that a process uses per second, watched for three seconds. */
double processorShare(os::ProcessId process);

double residentMegabytes(os::ProcessId process);

/** How much of a process's address space maps files whose path holds `name`. */
double mappedMegabytes(os::ProcessId process, std::string_view name);

}  // namespace gsk::bench
