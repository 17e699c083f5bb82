#include "tests/support/resetting_display.h"

#include <cstdlib>

#include "platform/x11/connection.h"

namespace gsk::test {

ResettingDisplay::ResettingDisplay()
    : server_({.program = "Xvfb", .arguments = {"-displayfd", "1", "-nolisten", "tcp"}}),
      name_(":" + server_.awaitLine()) {
  ::setenv("DISPLAY", name_.c_str(), 1);
  for (auto& visitor : visitors_) {
    visitor.emplace([] {
      for (;;) x11::Connection().sync();
    });
  }
}

}  // namespace gsk::test
