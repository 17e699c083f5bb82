#include "platform/x11/display_name.h"

#include "platform/os/environment.h"

namespace gsk::x11 {

bool displayNamed() {
  const std::optional<std::string> name = os::environmentValue("DISPLAY");
  return name && !name->empty();
}

std::optional<std::string> displayForWindows() {
  const std::string display = os::environmentValue("DISPLAY").value_or("");
  const std::string platform = os::environmentValue("QT_QPA_PLATFORM").value_or("");
  if (display.empty() || !(platform.empty() || platform.starts_with("xcb"))) return std::nullopt;
  return display;
}

}  // namespace gsk::x11
