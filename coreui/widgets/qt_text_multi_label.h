#pragma once

#include <QLabel>

namespace gsk::coreui {

/** Whether the label's text is one line that is no wider than the label. */
bool fitsOnOneLine(const QLabel& label);

/** A wrapping label that centres a single line and aligns several on the left. */
class QtTextMultiLabel : public QLabel {
  Q_OBJECT

 public:
  QtTextMultiLabel(const QString& text, QWidget* parent);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void align();
};

}  // namespace gsk::coreui
