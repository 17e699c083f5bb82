#include "common/qt/skin/qt_widget_mask.h"

#include <QPainter>

namespace gsk {

void QtWidgetMask::paintEvent(QPaintEvent* event) {
  constexpr QColor kMask(0, 0, 0, 120);
  QPainter(this).fillRect(rect(), kMask);
  QtWidget::paintEvent(event);
}

}  // namespace gsk
