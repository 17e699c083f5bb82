#pragma once

#include "common/qt/widgets/qt_widget.h"

namespace gsk {

/** The half-dark backdrop of a modal dialog, which lays its panel out inside it. */
class QtWidgetMask : public QtWidget {
  Q_OBJECT

 public:
  using QtWidget::QtWidget;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace gsk
