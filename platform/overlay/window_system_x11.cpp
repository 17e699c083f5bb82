#include "platform/os/environment.h"
#include "platform/overlay/window_system.h"
#include "platform/x11/connection.h"
#include "platform/x11/display_probe.h"

namespace gsk::trellis {

const char* platformName() {
  return "xcb";
}

std::vector<std::string> platformArguments() {
  const std::optional<std::string> display = os::environmentValue("DISPLAY");
  if (!display || display->empty()) return {};
  return {"-display", *display};
}

bool displayNamed() {
  return x11::displayNamed();
}

void prepareConnections() {
  x11::settleAuthorityFileName();
}

bool displayAnswers(std::chrono::milliseconds within) {
  return x11::displayAnswers(os::environmentValue("DISPLAY").value_or(""), within);
}

bool windowsCanBeTranslucent() {
  return x11::Connection().hasCompositor();
}

bool managerHolds(uint64_t window) {
  constexpr uint32_t kWithdrawnState = 0;
  const auto state = x11::Connection().numbers(window, "WM_STATE");
  return !state.empty() && state[0] != kWithdrawnState;
}

uint64_t focusedWindow() {
  const auto focus = x11::Connection().ask(xcb_get_input_focus, xcb_get_input_focus_reply);
  return focus ? focus->focus : 0;
}

void passFocus(uint64_t holder, uint64_t receiver) {
  if (focusedWindow() != holder) return;
  const x11::Connection x;
  xcb_set_input_focus(x.get(), XCB_INPUT_FOCUS_PARENT, receiver, XCB_CURRENT_TIME);
  x.sync();
}

}  // namespace gsk::trellis
