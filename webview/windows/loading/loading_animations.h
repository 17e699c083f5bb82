#pragma once

#include "webview/windows/loading/loading_animation_widget.h"

namespace gsk::glasswing {

/** A dark band with a logo, around which a ring turns. */
class Kx39AnimationWidget : public LoadingAnimationWidget {
 public:
  Kx39AnimationWidget();
};

/** A dark band with a diamond, from which a pulse grows and fades. */
class ScaleLoadingWidget : public LoadingAnimationWidget {
 public:
  ScaleLoadingWidget();
};

}  // namespace gsk::glasswing
