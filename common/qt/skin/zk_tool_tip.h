#pragma once

#include <QWidget>

class QLabel;

namespace gsk {

/** A bubble of plain text with a triangle that points at a widget. A library shows one at a time.
 */
class ZkToolTip : public QWidget {
  Q_OBJECT

 public:
  /** The edge of the bubble that carries the triangle. */
  enum class Side { Left, Bottom, Right };
  /** Where the bubble lies, seen from the anchor. */
  enum class Placement { Left, Above, Right, Below };

  /** Shows the tooltip, or changes and moves the one that is shown. It lives in the window of the
   *  anchor that it was first shown for; without an anchor it is off the screen. */
  static void showToolTip(const QString& text, QWidget* anchor, Side side, Placement placement,
                          QPoint offset = {});
  static void hideToolTip();

 private:
  explicit ZkToolTip(QWidget* parent);

  void setText(const QString& text);
  void setSide(Side side);
  QPoint positionBeside(const QWidget* anchor, Placement placement) const;

  QWidget* const container_;
  QLabel* const label_;
  QWidget* const triangle_;
  QMetaObject::Connection anchorWatch_;
};

}  // namespace gsk
