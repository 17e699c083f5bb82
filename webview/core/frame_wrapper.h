#pragma once

#include <functional>

#include "platform/overlay/trellis.h"

namespace gsk::glasswing {

/** Glasswing's way to libTrellis, which it loads at run time. Until that has succeeded every call
 *  does nothing, and tasks are dropped. The thread rules are those of trellis.h. */
class FrameWrapper {
 public:
  static void InitLoad();

  static int init_Trellis(trellis::Callback onInited, trellis::Callback onUninited,
                          trellis::ResizeCallback onResize);
  static void workAsynPluginThread_Trellis(std::function<void()> task);
  /** Where the overlay's start fails later, `refuse` runs in the task's place, once, on the game
   *  thread: the way for a call whose game gets an answer. */
  static void workAsynPluginThreadOrRefuse_Trellis(std::function<void()> task,
                                                   std::function<void()> refuse);
  /** The reason a call's failure gives where the overlay's start failed. */
  static constexpr char kCouldNotStart[] = "the overlay could not start.";
  static void workAsynGameThread_Trellis(std::function<void()> task);
  static void addWidget_Trellis(QWidget* widget);
  /** The widget is deleted once control is back in the event loop. */
  static void removeWidget_Trellis(QWidget* widget);
};

}  // namespace gsk::glasswing
