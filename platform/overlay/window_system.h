#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// What the frame needs of the window system beyond what Qt offers.
namespace gsk::trellis {

/** Qt's name for it. */
const char* platformName();

/** What Qt is told of it as the application is made: the display of the kept environment, which Qt
 *  would otherwise read from the live one. */
std::vector<std::string> platformArguments();

/** Whether the environment names a display. Any thread: it asks nothing of the display. */
bool displayNamed();

/** Readies what connections to the display share in the process, so that the UI thread's and the
 *  game's may be made at once. On the thread of the start call; asks nothing of the display. */
void prepareConnections();

/** Whether the display answers within the time given; blocks for as long as that. */
bool displayAnswers(std::chrono::milliseconds within);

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
