#include "platform/gamewindow/game_link.h"
#include "platform/os/environment.h"
#include "platform/overlay/window_system.h"
#include "platform/x11/connection.h"
#include "platform/x11/display_hold.h"

namespace gsk::trellis {

std::vector<std::string> platformSwitches() {
  std::vector<std::string> switches{"-platform", "xcb"};
  const std::string display = os::environmentValue("DISPLAY").value_or("");
  if (!display.empty()) switches.insert(switches.end(), {"-display", display});
  return switches;
}

bool displayNamed() {
  return x11::displayNamed();
}

void prepareConnections() {
  // The UI thread's connections, and the window watch's, read the display's name and authority
  // file from these copies; Qt's own connection still reads the live environment.
  os::Environment::keep();
  GameWindow_KeepEnvironment();
  x11::settleAuthorityFileName();
}

DisplayHold holdDisplay(std::chrono::milliseconds within) {
  x11::DisplayHold held =
      x11::holdDisplay(os::environmentValue("DISPLAY").value_or(""), x11::kDisplayPatience, within);
  if (held) return {std::move(held.connection), {}};
  return {nullptr, held.failure ? x11::describe(*held.failure) : "cannot connect to the display"};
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
