#pragma once

#include <cstdint>
#include <functional>

#include "gsk/api.h"

// The side of libGameWindow that the kit's other libraries use. Any thread.
namespace gsk {

/** What happened to a window. The numbers cross the bridge's channel. */
enum class WindowMessage : uint32_t {
  Destroy = 2,
  Move = 3,      // lParam: x and y
  Size = 5,      // wParam: 1 when minimised; lParam: width and height
  Activate = 6,  // wParam: 1 on gaining the focus, 0 on losing it
  SetFocus = 7,
  KillFocus = 8,
  ShowWindow = 24,  // wParam: 1 shown, 0 hidden
  PositionChanged = 71,
  LeftButtonUp = 514,
  RightButtonUp = 517,
};

/** A pair in lParam has its first number in the low 16 bits and its second in the next 16. */
struct WindowEvent {
  WindowMessage message;
  int64_t wParam = 0;
  int64_t lParam = 0;
};

/** The window's drawing area, in screen pixels. */
struct WindowState {
  bool exists = false;
  bool visible = false;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const WindowState&) const = default;
};

using WindowListener = std::function<void(const WindowEvent&, const WindowState&)>;

}  // namespace gsk

/** The window given to GameWindow_Attach, or 0. */
GSK_API uint64_t GameWindow_Current();

/** Runs the task once, in a later GameWindow_Pump, after those posted before it. */
GSK_API void GameWindow_Post(std::function<void()> task);

/** Makes GameWindow_Pump return 1 from now on. */
GSK_API void GameWindow_RequestQuit();

/** Takes the copy of the environment that this library's connections to the display read the
 *  display's name and authority file from, on any thread, from now on. On a thread that the game
 *  calls from, in its start call: until then they read the live environment, and after it nothing
 *  of this library does. Its connections never ask the X authority library for its file, so this
 *  call reads the live environment only as the copy is taken, in the guarded way. */
GSK_API void GameWindow_KeepEnvironment();

/** Fills in the state of any window, also another process's. False without a display. It asks the
 *  display on the caller's thread, so it is for the kit's own threads, never the game's. */
GSK_API bool GameWindow_Query(uint64_t window, gsk::WindowState* state);

/** Reports what happens to a window, on a thread of the watch's own, until GameWindow_Unwatch.
 *  Returns at once: that thread makes the watch's connection to the display, and reports what
 *  changed since `known` where that is a state of the window (one of GameWindow_Query), or else
 *  what changes after its first look.
 *  What the game passes to GameWindow_Notify, and GameWindow_Detach as Destroy, reach every
 *  listener on the game thread, also one that watches window 0. Destroy comes once and last. */
GSK_API int GameWindow_Watch(uint64_t window, gsk::WindowListener listener,
                             const gsk::WindowState& known = {});

/** On return the listener is not running and will not run again. Not from inside it. */
GSK_API void GameWindow_Unwatch(int watch);
