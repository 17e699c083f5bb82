#include "accountsdk/core/widgets/qrencode_widget.h"

#include <optional>

#include <QPainter>
#include <qrcodegen.hpp>

#include "common/base/log.h"

namespace gsk::zksdk {
namespace {

// No valid symbol is smaller than version 1.
constexpr int kSmallestModules = 20;

int side(const QWidget* widget) {
  return std::min(widget->width(), widget->height());
}

}  // namespace

QrencodeWidget::QrencodeWidget(QWidget* parent) : QWidget(parent) {}

void QrencodeWidget::createQRcodeImage(const char* text, int margin) {
  std::optional<qrcodegen::QrCode> code;
  try {
    code = qrcodegen::QrCode::encodeText(text, qrcodegen::QrCode::Ecc::MEDIUM);
  } catch (const qrcodegen::data_too_long& error) {
    LOG_WARN("qrcode text too long: {}", error.what());
    return;
  }
  const int modules = code->getSize();
  if (modules < kSmallestModules) {
    LOG_WARN("qrcode size error");
    return;
  }
  const int size = side(this);
  if (size - 2 * margin <= 0) {
    LOG_WARN("qrcode width error");
    return;
  }

  QImage image(size, size, QImage::Format_ARGB32);
  QPainter painter(&image);
  painter.setPen(Qt::NoPen);
  painter.fillRect(image.rect(), Qt::white);
  painter.setBrush(Qt::black);
  const double module = static_cast<double>(size - 2 * margin) / modules;
  for (int y = 0; y < modules; ++y) {
    for (int x = 0; x < modules; ++x) {
      if (code->getModule(x, y)) {
        painter.drawRect(QRectF(margin + x * module, margin + y * module, module, module));
      }
    }
  }
  painter.end();
  image_ = image;
  shown_ = image;
  update();
}

void QrencodeWidget::setImage(const QImage& image) {
  image_ = image;
  fit();
}

void QrencodeWidget::fit() {
  if (image_.isNull()) return;
  shown_ = image_.scaled(side(this), side(this), Qt::KeepAspectRatio, Qt::FastTransformation);
  update();
}

void QrencodeWidget::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (shown_.isNull()) return;
  QPainter(this).drawImage((width() - shown_.width()) / 2, (height() - shown_.height()) / 2,
                           shown_);
}

void QrencodeWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fit();
}

}  // namespace gsk::zksdk
