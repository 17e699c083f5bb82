#include "platform/skin/loading_control.h"

#include <QPainter>

namespace gsk::skin {
namespace {

constexpr int kSteps = 15;
constexpr int kStepMilliseconds = 40;

}  // namespace

void CLoadingUI::SetBkImage(const QString& name) {
  if (name == imageName_) return;
  imageName_ = name;
  StopGif();
  if (!image_.load(":/skin/" + name)) image_ = QPixmap(name);
  if (isVisible()) PlayGif();
}

void CLoadingUI::PlayGif() {
  if (!timer_.isActive() && !image_.isNull()) timer_.start(kStepMilliseconds, this);
}

void CLoadingUI::PauseGif() {
  timer_.stop();
}

void CLoadingUI::StopGif() {
  PauseGif();
  step_ = 0;
  update();
}

void CLoadingUI::timerEvent(QTimerEvent*) {
  step_ = (step_ + 1) % kSteps;
  update();
}

void CLoadingUI::paintEvent(QPaintEvent*) {
  const QPointF pivot = QRectF(image_.rect()).center();
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.translate(pivot);
  painter.rotate(-360.0 * step_ / kSteps);
  painter.translate(-pivot);
  painter.drawPixmap(rect(), image_);
}

}  // namespace gsk::skin
