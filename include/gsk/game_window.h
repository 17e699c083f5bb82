/* libGameWindow: lends the game's window and thread to the kit. Every road needs it. */
#ifndef GSK_GAME_WINDOW_H
#define GSK_GAME_WINDOW_H

#include "gsk/api.h"

/** Values of `message` for GameWindow_Notify. */
enum {
  GAME_WINDOW_LEFT_BUTTON_UP = 514, /**< lParam: x in the low 16 bits, y in the next 16 */
  GAME_WINDOW_RIGHT_BUTTON_UP = 517 /**< lParam: the same */
};

/** Names the window that the kit's windows appear over: an X11 id, or 0 for none.
 *  The calling thread becomes the game thread. Call it before any other library of the kit. */
GSK_API void GameWindow_Attach(uint64_t window);

/** Runs the callbacks that the kit has for the game. Returns 1 once the kit has asked the game to
 *  quit (the player refused the terms and chose to leave), otherwise 0.
 *  Game thread, once a frame. With nothing to run it makes no system call. */
GSK_API int GameWindow_Pump(void);

/** Reports an event that only the game sees, such as a mouse button released on its window. The
 *  kit watches position, size, focus and visibility by itself.
 *  Game thread; returns at once. */
GSK_API void GameWindow_Notify(uint32_t message, int64_t wParam, int64_t lParam);

/** Tells the kit that the window is going away.
 *  Game thread, before the window is destroyed. */
GSK_API void GameWindow_Detach(void);

#endif
