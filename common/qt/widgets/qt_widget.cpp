#include "common/qt/widgets/qt_widget.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyleOption>

namespace gsk {

void paintStyleSheet(QWidget* widget) {
  QStyleOption option;
  option.initFrom(widget);
  QPainter painter(widget);
  widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

void QtWidget::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  pressed_ = true;
}

void QtWidget::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  const bool clicked = hovered_ && pressed_;
  pressed_ = false;
  if (clicked) emit click();
}

void QtWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  QWidget::mouseDoubleClickEvent(event);
  emit mouseDoubleClick();
}

void QtWidget::enterEvent(QEvent* event) {
  QWidget::enterEvent(event);
  emit enterEvent();
  hovered_ = true;
}

void QtWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  emit leaveEvent();
  hovered_ = false;
}

void QtWidget::paintEvent(QPaintEvent*) {
  paintStyleSheet(this);
}

void QtWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit sizeChanged(event->size(), event->oldSize());
  emit resizeRect(rect());
}

void QtWidget::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit closeWidget(this);
}

}  // namespace gsk
