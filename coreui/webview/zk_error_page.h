#pragma once

#include <QWidget>

#include "coreui/webview/shade.h"

class QLabel;
class QPushButton;

namespace gsk::coreui {

/** Says that a page did not load, and offers to try again. */
class ZkErrorPage : public QWidget {
  Q_OBJECT

 public:
  explicit ZkErrorPage(QWidget* parent);

  void applySkin(Shade shade);

 signals:
  void clickPageErrorRefresh();

 private:
  void relayout();

  Shade shade_ = Shade::Dark;
  QWidget* const icon_;
  // Spacers rather than margins of the text, which its style sheet would reset.
  QWidget* const aboveText_;
  QLabel* const text_;
  QWidget* const belowText_;
  QPushButton* const refresh_;
};

}  // namespace gsk::coreui
