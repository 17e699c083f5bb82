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
  static void workAsynGameThread_Trellis(std::function<void()> task);
  static void addWidget_Trellis(QWidget* widget);
  /** The widget is deleted once control is back in the event loop. */
  static void removeWidget_Trellis(QWidget* widget);
};

}  // namespace gsk::glasswing
