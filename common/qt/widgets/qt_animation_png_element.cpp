#include "common/qt/widgets/qt_animation_png_element.h"

#include "common/qt/widgets/qt_widget.h"

namespace gsk {

QtAnimationPngElement::QtAnimationPngElement(QWidget* parent) : QWidget(parent) {
  timer_.setInterval(std::chrono::milliseconds(30));
  connect(&timer_, &QTimer::timeout, this, &QtAnimationPngElement::onPlayNextFrameTimer);
}

bool QtAnimationPngElement::setImages(const QString& folder, const QString& prefix, int count,
                                      int interval) {
  if (count < 0 || interval < 0) return false;
  timer_.stop();
  timer_.setInterval(interval);
  stem_ = folder + prefix;
  frameCount_ = count;
  nextFrame_ = 0;
  return true;
}

bool QtAnimationPngElement::start() {
  if (timer_.isActive()) return false;
  onPlayNextFrameTimer();
  timer_.start();
  return true;
}

bool QtAnimationPngElement::stop() {
  const bool playing = timer_.isActive();
  timer_.stop();
  return playing;
}

void QtAnimationPngElement::paintEvent(QPaintEvent*) {
  paintStyleSheet(this);
}

void QtAnimationPngElement::onPlayNextFrameTimer() {
  if (frameCount_ == 0) return;
  setStyleSheet(QString(R"(border-image: url("%1%2.png");background-color: transparent)")
                    .arg(stem_, QString::number(nextFrame_)));
  nextFrame_ = (nextFrame_ + 1) % frameCount_;
}

}  // namespace gsk
