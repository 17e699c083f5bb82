#pragma once

#include <QWidget>

namespace gsk {

class QtWidget;

/** The ornament in two corners of a panel. */
class ZkTextureWidget : public QWidget {
  Q_OBJECT

 public:
  /** Lies behind the panel's other children and keeps its size. */
  explicit ZkTextureWidget(QtWidget* panel);

  /** Rounds all four corners, whatever the skin says. */
  void roundTopCorners();
  /** Shrinks the ornaments if the rectangle is too low for both, until the scale next changes. */
  void fitCorners(const QRect& rect);

 private:
  void onAdjustUi();
  void sizeCorners(float share);

  QWidget* const container_;
  QWidget* const topLeft_;
  QWidget* const bottomRight_;
  bool roundTop_;
};

}  // namespace gsk
