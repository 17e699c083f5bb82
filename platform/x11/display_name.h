#pragma once

#include <optional>
#include <string>

// What the kept environment (platform/os/environment.h) says of the display. Any thread.
namespace gsk::x11 {

/** Whether the kept environment names a display. Without one no window of the kit can open, which
 *  a start call can tell at once; whether a named display answers only a connection can tell. */
bool displayNamed();

/** The display that the kept environment names, where Qt's windows go to it through this kind of
 *  server; none where none is named or another platform is chosen for them. */
std::optional<std::string> displayForWindows();

}  // namespace gsk::x11
