#include "common/qt/skin/zk_texture_widget.h"

#include <QGridLayout>

#include "common/qt/dpi_scale.h"
#include "common/qt/skin/form.h"
#include "common/qt/skin/skin_assist.h"
#include "common/qt/skin/styles.h"
#include "common/qt/widgets/qt_widget.h"

namespace gsk {
namespace {

constexpr QSize kTopLeft(611, 112);
constexpr QSize kBottomRight(783, 281);

QString rounded(const char* corner, int radius) {
  return QString("border-%1-radius:%2px;").arg(corner).arg(radius);
}

}  // namespace

ZkTextureWidget::ZkTextureWidget(QtWidget* panel)
    : QWidget(panel),
      container_(named<QWidget>("widgetcontainer", this)),
      topLeft_(named<QWidget>("topleftimage", container_)),
      bottomRight_(named<QWidget>("bottomrightimage", container_)),
      roundTop_(SkinAssist::instance().skin().texture.roundTop) {
  setObjectName("textureWidget");
  tightLayout<QGridLayout>(this)->addWidget(container_);
  // In one cell, so that in a low panel they overlap instead of being pushed out of it.
  auto* corners = tightLayout<QGridLayout>(container_);
  corners->addWidget(topLeft_, 0, 0, Qt::AlignTop | Qt::AlignLeft);
  corners->addWidget(bottomRight_, 0, 0, Qt::AlignBottom | Qt::AlignRight);
  layout()->setSizeConstraint(QLayout::SetNoConstraint);

  lower();
  connect(panel, &QtWidget::resizeRect, this, qOverload<const QRect&>(&QWidget::setGeometry));
  followSkin(this, &ZkTextureWidget::onAdjustUi);
}

void ZkTextureWidget::roundTopCorners() {
  roundTop_ = true;
  onAdjustUi();
}

void ZkTextureWidget::fitCorners(const QRect& rect) {
  const int full = dpiScale(kTopLeft.height()) + dpiScale(kBottomRight.height());
  if (rect.height() < full) sizeCorners(static_cast<float>(rect.height()) / full);
}

void ZkTextureWidget::onAdjustUi() {
  const Skin::Texture& look = SkinAssist::instance().skin().texture;
  const int radius = dpiScale(look.radius);
  const QString bottom = rounded("bottom-left", radius) + rounded("bottom-right", radius);
  const QString top = roundTop_ ? rounded("top-left", radius) + rounded("top-right", radius) : "";
  setOwnStyle(container_, QString("background-color:%1;").arg(look.background) + top + bottom);
  setBorderImage(topLeft_, "common/textruelefttop.png", top);
  setBorderImage(bottomRight_, "common/textruebottomright.png", bottom);
  sizeCorners(1);
}

void ZkTextureWidget::sizeCorners(float share) {
  topLeft_->setFixedSize(dpiScale(kTopLeft) * share);
  bottomRight_->setFixedSize(dpiScale(kBottomRight) * share);
}

}  // namespace gsk
