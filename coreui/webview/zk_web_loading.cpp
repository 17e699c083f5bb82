#include "coreui/webview/zk_web_loading.h"

#include <QVBoxLayout>

#include "common/qt/dpi_scale.h"
#include "common/qt/skin/skin_assist.h"
#include "common/qt/skin/styles.h"
#include "coreui/manage/language_text.h"
#include "coreui/widgets/qt_text_multi_label.h"

namespace gsk::coreui {

ZkWebLoading::ZkWebLoading(QWidget* parent)
    : QWidget(parent),
      ring_(new LoadingRing(lookOf(shade_).ring, this)),
      caption_(new QtTextMultiLabel(languageText("webviewLoad_label_content"), this)) {
  auto* column = new QVBoxLayout(this);
  column->addStretch();
  column->addWidget(ring_, 0, Qt::AlignHCenter);
  column->addWidget(caption_);
  column->addStretch();

  delay_.setSingleShot(true);
  connect(&delay_, &QTimer::timeout, this, [this] { setVisible(visibleAfterDelay_); });
  followSkin(this, &ZkWebLoading::applySizes);
}

void ZkWebLoading::applySkin(Shade shade) {
  shade_ = shade;
  ring_->setInk(lookOf(shade).ring);
  caption_->setStyleSheet(labelStyle(lookOf(shade).text, dpiScale(22)));
}

void ZkWebLoading::setVisibleDelayed(bool visible, std::chrono::milliseconds delay) {
  delay_.stop();
  visibleAfterDelay_ = visible;
  if (delay.count() > 0) {
    delay_.start(delay);
  } else {
    setVisible(visible);
  }
}

void ZkWebLoading::applySizes() {
  applySkin(shade_);
  layout()->setContentsMargins(dpiScale(QMargins(82, 0, 82, 0)));
  layout()->setSpacing(dpiScale(24));
  ring_->setFixedSize(dpiScale(QSize(100, 100)));
}

}  // namespace gsk::coreui
