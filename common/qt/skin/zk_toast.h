#pragma once

#include <QWidget>

class QLabel;

namespace gsk {

/** A dark bubble with a line of plain text, which fades in and out by itself. */
class ZkToast : public QWidget {
  Q_OBJECT

 public:
  /** Shows it over the middle of the parent, in place of the library's present toast. The show time
   *  is in milliseconds, at least 600. */
  static void showToast(const QString& text, int showTime, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ZkToast(const QString& text, QWidget* parent);

  void onAdjustUi();
  void layOut(int fontSize);
  void fadeTo(double opacity);

  QLabel* const label_;
};

}  // namespace gsk
