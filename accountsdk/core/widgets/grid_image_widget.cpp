#include "accountsdk/core/widgets/grid_image_widget.h"

#include <QHash>
#include <QPainter>

#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/qt/qt_text.h"

namespace gsk::zksdk {
namespace {

QHash<QString, std::shared_ptr<QPixmap>>& sourceCache() {
  static Immortal<QHash<QString, std::shared_ptr<QPixmap>>> cache;
  return *cache;
}

const QPixmap& sourceImage(const QString& path) {
  std::shared_ptr<QPixmap>& image = sourceCache()[path];
  if (!image) {
    image = std::make_shared<QPixmap>(path);
    if (image->isNull()) LOG_WARN("cannot load the nine-grid image {}", path);
  }
  return *image;
}

}  // namespace

void NineGridPainter::clearSources() {
  sourceCache().clear();
}

std::shared_ptr<QPixmap> NineGridPainter::render(const QString& path, int left, int top, int right,
                                                 int bottom, int x, int y, int width, int height,
                                                 bool newCanvas) {
  const QPixmap& source = sourceImage(path);
  const int sourceWidth = source.width();
  const int sourceHeight = source.height();
  const int sw = sourceWidth - left - right;
  const int sh = sourceHeight - top - bottom;
  const int dw = width - left - right;
  const int dh = height - top - bottom;
  const int sourceRight = sourceWidth - right;
  const int sourceBottom = sourceHeight - bottom;

  if (!canvas_ || newCanvas) {
    canvas_ = std::make_shared<QPixmap>(width, height);
    canvas_->fill(Qt::transparent);
  }
  if (source.isNull()) return canvas_;

  QPainter painter(canvas_.get());
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  const auto corner = [&](bool when, QPoint at, QRect piece) {
    if (when) painter.drawPixmap(at, source, piece);
  };
  const auto tiled = [&](bool when, QRect into, QRect piece) {
    if (when) painter.drawTiledPixmap(into, source.copy(piece));
  };
  corner(left > 0 && top > 0, {x, y}, {0, 0, left, top});
  tiled(top > 0 && sw > 0 && dw > 0, {x + left, y, dw, top}, {left, 0, sw, top});
  corner(top > 0 && right > 0, {x + width - right, y}, {sourceRight, 0, right, top});
  tiled(left > 0 && sh > 0 && dh > 0, {x, y + top, left, dh}, {0, top, left, sh});
  tiled(sw > 0 && dw > 0 && sh > 0 && dh > 0, {x + left, y + top, dw, dh}, {left, top, sw, sh});
  tiled(right > 0 && sh > 0 && dh > 0, {x + width - right, y + top, right, dh},
        {sourceRight, top, right, sh});
  corner(bottom > 0 && left > 0, {x, y + height - bottom}, {0, sourceBottom, left, bottom});
  tiled(bottom > 0 && sw > 0 && dw > 0, {x + left, y + height - bottom, dw, bottom},
        {left, sourceBottom, sw, bottom});
  corner(bottom > 0 && right > 0, {x + width - right, y + height - bottom},
         {sourceRight, sourceBottom, right, bottom});
  return canvas_;
}

void NineGridPainter::paint(QPaintDevice* device, int x, int y, int width, int height) const {
  if (!canvas_) return;
  QPainter(device).drawPixmap(
      x, y, canvas_->scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

GridImageWidget::GridImageWidget(QWidget* parent) : QWidget(parent) {}

void GridImageWidget::setImage(const QString& path, int left, int top, int right, int bottom, int x,
                               int y, int width, int height, bool newCanvas) {
  if (!painter_) painter_ = std::make_shared<NineGridPainter>();
  painter_->render(path, left, top, right, bottom, x, y, width, height, newCanvas);
  update();
}

void GridImageWidget::paintEvent(QPaintEvent* event) {
  if (painter_) painter_->paint(this, 0, 0, width(), height());
  QWidget::paintEvent(event);
}

}  // namespace gsk::zksdk
