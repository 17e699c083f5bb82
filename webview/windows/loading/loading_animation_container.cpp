#include "webview/windows/loading/loading_animation_container.h"

#include <QVBoxLayout>

#include "webview/core/frame_wrapper.h"
#include "webview/windows/loading/loading_animations.h"
#include "webview/windows/miniwebview/mini_web_view_config.h"

namespace gsk::glasswing {

LoadingAnimationContainer* LoadingAnimationContainer::StartAnimation() {
  switch (MiniWebViewConfig::instance().GetLoadingStyle()) {
    case LoadingStyle::Ring:
      return new LoadingAnimationContainer(new Kx39AnimationWidget);
    case LoadingStyle::Diamond:
      return new LoadingAnimationContainer(new ScaleLoadingWidget);
    case LoadingStyle::None:
      break;
  }
  return nullptr;
}

LoadingAnimationContainer::LoadingAnimationContainer(LoadingAnimationWidget* animation)
    : animation_(animation) {
  setObjectName("LoadingAnimationContainer");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setStyleSheet("background-color:transparent");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins({});
  layout->addWidget(animation);
  connect(animation, &LoadingAnimationWidget::animationFinished, this,
          [this] { FrameWrapper::removeWidget_Trellis(this); });
  FrameWrapper::addWidget_Trellis(this);
  animation->StartAnimation();
}

void LoadingAnimationContainer::StartCloseAnimation() {
  animation_->StartCloseAnimation();
}

}  // namespace gsk::glasswing
