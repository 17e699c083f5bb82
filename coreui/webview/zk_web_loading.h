#pragma once

#include <QTimer>
#include <QWidget>

#include "coreui/webview/shade.h"

class QLabel;

namespace gsk::coreui {

/** The ring and its caption, shown while a page loads. */
class ZkWebLoading : public QWidget {
  Q_OBJECT

 public:
  explicit ZkWebLoading(QWidget* parent);

  void applySkin(Shade shade);
  /** Shows or hides it after the delay, or now if there is none. A later call cancels the wait. */
  void setVisibleDelayed(bool visible, std::chrono::milliseconds delay);

 private:
  void applySizes();

  Shade shade_ = Shade::Dark;
  LoadingRing* const ring_;
  QLabel* const caption_;
  QTimer delay_;
  bool visibleAfterDelay_ = false;
};

}  // namespace gsk::coreui
