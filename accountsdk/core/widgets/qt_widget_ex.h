#pragma once

#include <QPushButton>

#include "common/qt/widgets/qt_widget.h"

namespace gsk::zksdk {

/** A QtWidget that also reports its moves. */
class QtWidgetEx : public QtWidget {
  Q_OBJECT

 public:
  using QtWidget::QtWidget;

 signals:
  void moveEvent(const QPoint& pos, const QPoint& oldPos);

 protected:
  void moveEvent(QMoveEvent* event) override;
};

/** A push button that reports the pointer entering and leaving it. */
class QtPushButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 signals:
  void signalEnterEvent();
  void signalLeaveEvent();

 protected:
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

}  // namespace gsk::zksdk
