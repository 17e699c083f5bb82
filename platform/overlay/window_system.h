#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the frame needs of the window system beyond what Qt offers.
namespace gsk::trellis {

/** Qt's switches that choose it, and the display by its name in the kept environment, which Qt
 *  would read from the live one. */
std::vector<std::string> platformSwitches();

/** Whether the kept environment names a display. Any thread: it asks nothing of the display. */
bool displayNamed();

/** Keeps the copy of the environment that the kit's threads connect by, and readies what
 *  connections to the display share in the process, so that the UI thread's and the game's may be
 *  made at once. On the thread of the start call; asks nothing of the display. */
void prepareConnections();

/** A connection to the display, held until it is let go of, so that a server that resets once its
 *  last client has left stays up for the next; or else why none could be. */
struct DisplayHold {
  /** Null where none held within the time given. */
  std::shared_ptr<void> connection;
  /** Where none held: what failed, naming the display, as the start of a log line. */
  std::string failure;
};

/** Blocks for at most the time given. */
DisplayHold holdDisplay(std::chrono::milliseconds within);

/** Whether a translucent window shows what lies behind it. */
bool windowsCanBeTranslucent();

/** Whether the window manager still holds a window that its program has withdrawn (hidden). It
 *  lets go by removing the window's WM_STATE, or setting it to withdrawn; until then, mapping the
 *  window again may come to nothing. */
bool managerHolds(uint64_t window);

/** The window that has the keyboard focus, or 0. */
uint64_t focusedWindow();

/** Moves the keyboard focus to any window, if `holder` has it now. */
void passFocus(uint64_t holder, uint64_t receiver);

}  // namespace gsk::trellis
