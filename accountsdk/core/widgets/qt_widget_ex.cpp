#include "accountsdk/core/widgets/qt_widget_ex.h"

#include <QMoveEvent>

namespace gsk::zksdk {

void QtWidgetEx::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  emit moveEvent(event->pos(), event->oldPos());
}

void QtPushButton::enterEvent(QEvent* event) {
  QPushButton::enterEvent(event);
  emit signalEnterEvent();
}

void QtPushButton::leaveEvent(QEvent* event) {
  QPushButton::leaveEvent(event);
  emit signalLeaveEvent();
}

}  // namespace gsk::zksdk
