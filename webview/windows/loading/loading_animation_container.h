#pragma once

#include "common/qt/widgets/qt_widget.h"

namespace gsk::glasswing {

class LoadingAnimationWidget;

/** Holds a loading animation in the overlay. It is a layer of its own, so that it can finish its
 *  way out after the window that started it has gone. It takes no input. */
class LoadingAnimationContainer : public QtWidget {
  Q_OBJECT

 public:
  /** Shows the configured animation. Null if the configuration wants none. */
  static LoadingAnimationContainer* StartAnimation();

  /** Slides it out; the container then leaves the overlay and is deleted. */
  void StartCloseAnimation();

 private:
  explicit LoadingAnimationContainer(LoadingAnimationWidget* animation);

  LoadingAnimationWidget* const animation_;
};

}  // namespace gsk::glasswing
