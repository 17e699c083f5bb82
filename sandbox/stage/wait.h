#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

namespace gsk::sandbox {

/** Long enough for a browser engine to start on a loaded machine. */
inline constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(45);

/** A step did not go as it should. It fails the test, tour or benchmark that took it. */
class StepFailure : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

/** Polls until the condition holds; false when the time is up. */
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = kPatience);

/** The same, but throws StepFailure naming what was awaited. */
void await(const std::string& what, const std::function<bool()>& condition,
           std::chrono::milliseconds limit = kPatience);

/** Sets what every wait does between polls. A process that plays the game pumps here. */
void whileWaiting(std::function<void()> step);

}  // namespace gsk::sandbox
