#pragma once

#include <cstdint>

// What the frame needs of the window system beyond what Qt offers.
namespace gsk::trellis {

/** Qt's name for it. */
const char* platformName();

/** Whether a translucent window shows what lies behind it. */
bool windowsCanBeTranslucent();

/** The window that has the keyboard focus, or 0. */
uint64_t focusedWindow();

/** Moves the keyboard focus to any window, if `holder` has it now. */
void passFocus(uint64_t holder, uint64_t receiver);

}  // namespace gsk::trellis
