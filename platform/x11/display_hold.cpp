#include "platform/x11/display_hold.h"

#include <cstdlib>
#include <string_view>
#include <thread>

namespace gsk::x11 {
namespace {

constexpr auto kRest = std::chrono::milliseconds(20);

std::string_view variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::optional<std::string> namedDisplay() {
  const std::string_view display = variable("DISPLAY");
  const std::string_view platform = variable("QT_QPA_PLATFORM");
  if (display.empty() || !(platform.empty() || platform.starts_with("xcb"))) return std::nullopt;
  return std::string(display);
}

std::unique_ptr<Connection> holdDisplay(std::chrono::milliseconds patience) {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  for (;;) {
    auto connection = std::make_unique<Connection>();
    // A connection that the server takes while it resets goes with the reset.
    if (*connection) connection->sync();
    if (*connection) return connection;
    if (std::chrono::steady_clock::now() >= giveUp) return nullptr;
    std::this_thread::sleep_for(kRest);
  }
}

}  // namespace gsk::x11
