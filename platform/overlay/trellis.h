#pragma once

#include <cstdint>
#include <functional>

#include "gsk/api.h"

// libTrellis: the frame over the game window, and the one Qt UI thread (the plugin thread) that all
// of the kit's libraries in a process share.
//
// Qt takes the first thread that makes a QObject for its main thread, so a library makes none
// outside its plugin-thread tasks. When the process exits, the exit callbacks run, then every
// window and the application are destroyed; hold widgets in a QPointer.

class QWidget;

namespace gsk::trellis {

/** Results of init_Trellis. */
enum InitResult : int {
  kFailed = -1,   // no display is named, the plugin thread cannot start, or a start failed
  kStarting = 2,  // the ready callback follows
  kRunning = 3,   // it does not
};

/** Arguments of the status callback. */
enum FrameStatus : int {
  kFrameShown = 0,
  kFrameHidden = 1,
  /** The start failed after init_Trellis had returned: the display failed or did not answer, or
   *  Qt could not start a thread of its own. Every task posted is refused, and later inits fail. */
  kOverlayFailed = 2,
};

// Callbacks run on the plugin thread. Any of them may be null.
using Callback = void (*)();
using StatusCallback = void (*)(int status);
using ResizeCallback = void (*)(int oldWidth, int oldHeight, int width, int height);

/** A setting that the libraries share. Trellis only stores it. */
struct Config {
  uint8_t first = 0;
  uint8_t second = 0;
};

}  // namespace gsk::trellis

/** Starts the plugin thread, or joins it. Every caller's callbacks are kept, each pointer once, and
 *  a new resize callback is called once with the present size. A null window means the one already
 *  known, else the one given to GameWindow_Attach. Returns at once: it waits for neither Qt nor
 *  the display, which the plugin thread connects to. It fails at the call where no display is
 *  named or the plugin thread cannot start, and a later call tries again; until one starts, every
 *  task posted with a refusal is refused, those posted before included. A start that fails
 *  later (the display fails or does not answer within 10 s, or Qt is refused a thread) fails for
 *  good, since the application cannot be made twice: the status callbacks get kOverlayFailed, and
 *  every later call fails. A window that does not exist is logged, and the frame stands alone.
 *  Any thread. */
GSK_API int init_Trellis(void* gameWindow, gsk::trellis::Callback onReady,
                         gsk::trellis::Callback onExit, gsk::trellis::StatusCallback onStatus,
                         gsk::trellis::ResizeCallback onResize);

/** For a host process: makes the caller the plugin thread, which also runs the game-thread tasks.
 *  Returns 0 after exit_Trellis, with the application destroyed, or kFailed at once; also where Qt
 *  could not start a thread of its own, and then the application is left as it is: the process
 *  should end without destroying it, since that would wait for the thread. */
GSK_API int initProcess_Trellis(int64_t gameWindow, gsk::trellis::Callback onReady,
                                gsk::trellis::Callback onExit,
                                gsk::trellis::StatusCallback onStatus,
                                gsk::trellis::ResizeCallback onResize);

/** Runs the exit callbacks and empties the frame. In a game the thread stays and goes on running
 *  tasks, and a later init_Trellis calls every caller's ready callback again. Any thread. */
GSK_API void exit_Trellis();

/** Hands over a gsk::WindowEvent from the game's process. Any thread. */
GSK_API void postMessage_Trellis(uint32_t message, int64_t wParam, int64_t lParam);

/** Runs the task once, later, after those posted before it. Tasks posted before the thread is up
 *  wait until the ready callbacks have run. Where the start fails, the task is dropped, never run:
 *  those waiting then, and those posted after it, until a later init_Trellis starts where the
 *  start failed at the call, and for good where it failed later. A task whose caller needs an
 *  answer is posted with a refusal (below). Any thread. */
GSK_API void workAsynPluginThread_Trellis(std::function<void()> task);

/** The same, with the task's answer where the start fails, at the call or later: `refuse` then
 *  runs in its place, once, in a later GameWindow_Pump. */
GSK_API void workAsynPluginThreadOrRefuse_Trellis(std::function<void()> task,
                                                  std::function<void()> refuse);

/** The same on the game thread, inside GameWindow_Pump. */
GSK_API void workAsynGameThread_Trellis(std::function<void()> task);

/** Makes the widget a child of the frame and shows it on top, at the frame's full size or, if its
 *  maximum size is smaller, centred. It leaves the stack when it closes or dies; showing it again
 *  brings it back. The style sheet, if any, paints the backdrop behind it.
 *
 *  The top widget takes the input, unless it has Qt::WA_TransparentForMouseEvents, as a toast does:
 *  over nothing but such widgets, mouse and keyboard stay with the game. Plugin thread. */
GSK_API void addWidget_Trellis(QWidget* widget, const char* styleSheet);

/** Hides the widget and takes it out of the frame, if it is there. With `destroy` it is deleted
 *  once control is back in the event loop. Plugin thread. */
GSK_API void removeWidget_Trellis(QWidget* widget, bool destroy);

/** False keeps the frame hidden, whatever it holds, until a call with true. Any thread. */
GSK_API void showFrameWindow_Trellis(bool show);

/** Height first. Any thread. */
GSK_API void getGameWindowSize_Trellis(int* height, int* width);

/** Any thread. */
GSK_API gsk::trellis::Config getTrellisConfig_Trellis();
GSK_API void setTrellisConfig_Trellis(const gsk::trellis::Config* config);

/** Runs a nested loop, tasks included, until stopRunMainWnd_Trellis or until the last widget leaves
 *  the frame. Plugin thread. */
GSK_API void startRunMainWnd_Trellis();

/** Ends the innermost nested loop, if there is one. Any thread. */
GSK_API void stopRunMainWnd_Trellis();
