#include "webview/windows/loading/loading_animations.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace gsk::glasswing {
namespace {

using namespace std::chrono_literals;

constexpr double kDarkBand = 0.1715;

/** An image that jumps by a quarter turn, as large as the label is high. */
class RotatingLabel : public QLabel {
 public:
  explicit RotatingLabel(const QString& path) : image_(path) {
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setStyleSheet("background-color:transparent");
    timer_.callOnTimeout([this] {
      quarter_ = (quarter_ + 1) % 4;
      showImage();
    });
    timer_.start(200ms);
  }

 protected:
  void resizeEvent(QResizeEvent*) override { showImage(); }

 private:
  void showImage() {
    if (image_.isNull()) return;
    setPixmap(image_.transformed(QTransform().rotate(quarter_ * 90))
                  .scaled(height(), height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }

  const QPixmap image_;
  QTimer timer_;
  int quarter_ = 0;
};

class LogoWidget : public QtWidget {
 public:
  LogoWidget() {
    setObjectName("logo");
    setStyleSheet(R"(QWidget #logo{image: url(":/resources/kx39_logo.png");)"
                  "background-color: transparent;border:none;}");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(new RotatingLabel(":/resources/kx39_loading.png"));
  }
};

class DiamondWidget : public QWidget {
 public:
  DiamondWidget() {
    setObjectName("diamond");
    timer_.callOnTimeout([this] { updateAnimation(); });
    timer_.start(kFrame);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(0, height() / 2, width(), height() - height() / 2, QColor(0, 0, 0, 204));
    drawDiamond(painter, 1, 255);
    drawDiamond(painter, 1 + kGrowth * progress_, static_cast<int>((1 - progress_) * kPulseAlpha));
  }

 private:
  static constexpr auto kFrame = 16ms;
  static constexpr auto kPulse = 667.0ms;
  static constexpr double kGrowth = 2.5;
  static constexpr int kPulseAlpha = 179;
  static constexpr int kLineWidth = 6;

  void updateAnimation() {
    progress_ += kFrame / kPulse;
    if (progress_ >= 1) progress_ = 0;
    // Only where the pulse can reach: the band is as wide as the game.
    update((width() - height()) / 2, 0, height(), height());
  }

  void drawDiamond(QPainter& painter, double scale, int alpha) const {
    QPen pen(QColor(255, 255, 255, alpha));
    pen.setWidth(static_cast<int>(kLineWidth * scale));
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    const int x = width() / 2;
    const int y = 3 * height() / 4;
    const int quarter = std::min(width(), height() / 2) / 4;
    const int reach = static_cast<int>(quarter * scale);
    const QPoint corners[] = {{x, y - reach}, {x + reach, y}, {x, y + reach}, {x - reach, y}};
    painter.drawPolygon(corners, std::size(corners));
  }

  QTimer timer_;
  double progress_ = 0;
};

}  // namespace

Kx39AnimationWidget::Kx39AnimationWidget()
    : LoadingAnimationWidget({.band = kDarkBand, .content = 0.75},
                             "background-color: rgba(0, 0, 0, 0.8000);  border: none;",
                             new LogoWidget) {}

// Twice as high, with the upper half clear for the pulse to grow into.
ScaleLoadingWidget::ScaleLoadingWidget()
    : LoadingAnimationWidget({.band = kDarkBand * 2, .content = 1},
                             "QWidget {background-color:transparent;}", new DiamondWidget) {}

}  // namespace gsk::glasswing
