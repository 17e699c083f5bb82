#include "coreui/widgets/qt_text_multi_label.h"

namespace gsk::coreui {

bool fitsOnOneLine(const QLabel& label) {
  label.ensurePolished();
  return !label.text().contains('\n') &&
         label.fontMetrics().horizontalAdvance(label.text()) <= label.width();
}

QtTextMultiLabel::QtTextMultiLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setWordWrap(true);
}

void QtTextMultiLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  align();
}

void QtTextMultiLabel::showEvent(QShowEvent* event) {
  QLabel::showEvent(event);
  align();
}

void QtTextMultiLabel::align() {
  setAlignment(fitsOnOneLine(*this) ? Qt::AlignHCenter : Qt::AlignLeft);
}

}  // namespace gsk::coreui
