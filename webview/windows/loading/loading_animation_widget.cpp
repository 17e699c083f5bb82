#include "webview/windows/loading/loading_animation_widget.h"

#include <QVBoxLayout>

namespace gsk::glasswing {
namespace {

constexpr int kSlideMs = 230;

}  // namespace

LoadingAnimationWidget::LoadingAnimationWidget(Proportions proportions, const QString& bandStyle,
                                               QWidget* content)
    : proportions_(proportions), band_(new QWidget(this)), content_(content) {
  band_->setStyleSheet(bandStyle);
  auto* layout = new QVBoxLayout(band_);
  layout->setContentsMargins({});
  layout->addWidget(content);

  slide_.setDuration(kSlideMs);
  connect(&slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& shown) {
    // Setting the two ends reports values too.
    if (slide_.state() != QAbstractAnimation::Running) return;
    shown_ = shown.toDouble();
    placeBand();
  });
}

void LoadingAnimationWidget::StartAnimation() {
  slideTo(1);
}

void LoadingAnimationWidget::StartCloseAnimation() {
  slideTo(0);
  connect(&slide_, &QVariantAnimation::finished, this, &LoadingAnimationWidget::animationFinished,
          Qt::UniqueConnection);
}

void LoadingAnimationWidget::slideTo(double shown) {
  slide_.stop();
  slide_.setStartValue(shown_);
  slide_.setEndValue(shown);
  slide_.start();
}

void LoadingAnimationWidget::resizeEvent(QResizeEvent*) {
  placeBand();
}

void LoadingAnimationWidget::placeBand() {
  const int bandHeight = static_cast<int>(height() * proportions_.band);
  content_->setFixedHeight(static_cast<int>(bandHeight * proportions_.content));
  band_->setGeometry(0, height() - qRound(bandHeight * shown_), width(), bandHeight);
}

}  // namespace gsk::glasswing
