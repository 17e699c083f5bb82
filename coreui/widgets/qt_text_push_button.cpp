#include "coreui/widgets/qt_text_push_button.h"

#include "common/qt/dpi_scale.h"
#include "common/qt/skin/skin_assist.h"
#include "common/qt/skin/zk_tool_tip.h"

namespace gsk::coreui {

QtTextPushButton::QtTextPushButton(const QString& fullText, Options options, QWidget* parent)
    : QPushButton(parent), fullText_(fullText), options_(options) {
  followSkin(this, &QtTextPushButton::onAdjustUi);
}

void QtTextPushButton::enterEvent(QEvent* event) {
  QPushButton::enterEvent(event);
  if (text() != fullText_) {
    ZkToolTip::showToolTip(fullText_, this, ZkToolTip::Side::Bottom, ZkToolTip::Placement::Above);
  }
}

void QtTextPushButton::leaveEvent(QEvent* event) {
  QPushButton::leaveEvent(event);
  if (text() != fullText_) ZkToolTip::hideToolTip();
}

void QtTextPushButton::resizeEvent(QResizeEvent* event) {
  QPushButton::resizeEvent(event);
  elide();
}

void QtTextPushButton::showEvent(QShowEvent* event) {
  QPushButton::showEvent(event);
  fitText();
}

void QtTextPushButton::onAdjustUi() {
  if (options_.sideMargins) setContentsMargins(dpiScale(QMargins(24, 0, 24, 0)));
  fitText();
}

void QtTextPushButton::fitText() {
  if (options_.autoSize) {
    setText(fullText_);
    resize(sizeHint().grownBy(contentsMargins()));
  }
  elide();
}

void QtTextPushButton::elide() {
  setText(fontMetrics().elidedText(fullText_, Qt::ElideRight, contentsRect().width()));
}

}  // namespace gsk::coreui
