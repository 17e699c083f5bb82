#include "common/qt/skin/zk_loading.h"

#include <QGridLayout>

#include "common/qt/dpi_scale.h"
#include "common/qt/skin/form.h"
#include "common/qt/skin/skin_assist.h"
#include "common/qt/skin/styles.h"

namespace gsk {
namespace {

constexpr int kFrameCount = 12;
constexpr int kFrameMilliseconds = 84;

}  // namespace

LoadingRing::LoadingRing(Ink ink, QWidget* parent) : QtAnimationPngElement(parent) {
  setObjectName("widgetLoading");
  setInk(ink);
}

void LoadingRing::setInk(Ink ink) {
  const char* folder = ink == Ink::White ? "common/loading/white/" : "common/loading/black/";
  setImages(skinImage(folder), "loading", kFrameCount, kFrameMilliseconds);
  if (isVisible()) start();
}

void LoadingRing::showEvent(QShowEvent* event) {
  QtAnimationPngElement::showEvent(event);
  start();
}

void LoadingRing::hideEvent(QHideEvent* event) {
  QtAnimationPngElement::hideEvent(event);
  stop();
}

ZkLoading::ZkLoading(QWidget* parent)
    : QWidget(parent),
      background_(named<QWidget>("widgetBackground", this)),
      ring_(new LoadingRing(LoadingRing::Ink::White, this)) {
  setObjectName("ZkLoading");
  followSkin(this, &ZkLoading::applySizes);
}

void ZkLoading::applySizes() {
  setFixedSize(dpiScale(QSize(136, 136)));
  background_->setGeometry(rect());
  setBackground(background_, "#191919", dpiScale(8));
  ring_->setGeometry(dpiScale(QRect(25, 25, 85, 85)));
}

ZkFullLoading::ZkFullLoading(QWidget* parent) : QtWidget(parent) {
  setObjectName("ZkFullLoading");
  tightLayout<QGridLayout>(this)->addWidget(new ZkLoading(this), 0, 0, Qt::AlignCenter);
}

}  // namespace gsk
