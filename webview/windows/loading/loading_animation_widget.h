#pragma once

#include <QVariantAnimation>

#include "common/qt/widgets/qt_widget.h"

namespace gsk::glasswing {

/** A band that slides in at the bottom of the widget and out again. */
class LoadingAnimationWidget : public QtWidget {
  Q_OBJECT

 public:
  void StartAnimation();
  /** Turns round where the band is, even while it is still coming in. */
  void StartCloseAnimation();

 signals:
  /** The band has left. */
  void animationFinished();

 protected:
  struct Proportions {
    /** The band's share of the widget's height. */
    double band;
    /** The content's share of the band's height. */
    double content;
  };

  LoadingAnimationWidget(Proportions proportions, const QString& bandStyle, QWidget* content);

  void resizeEvent(QResizeEvent* event) override;

 private:
  void slideTo(double shown);
  void placeBand();

  const Proportions proportions_;
  QWidget* const band_;
  QWidget* const content_;
  QVariantAnimation slide_;
  /** How much of the band is in view, from 0 to 1. */
  double shown_ = 0;
};

}  // namespace gsk::glasswing
