#pragma once

namespace gsk {

/** Whether the kept environment names a display. Without one no window of the kit can open, which
 *  a start call can tell at once; whether a named display answers only a connection can tell.
 *  Any thread. */
bool displayNamed();

}  // namespace gsk
