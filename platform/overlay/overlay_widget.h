#pragma once

#include <QWidget>

/** The frame as its widgets see it: `qobject_cast<OverlayWidget*>(widget->window())`. */
class Q_DECL_EXPORT OverlayWidget : public QWidget {
  Q_OBJECT

 public:
  /** The topmost visible widget that takes input, or null. */
  virtual QWidget* getCurrentWidget() const = 0;

 protected:
  using QWidget::QWidget;
};
