#pragma once

#include <QBasicTimer>
#include <QPixmap>
#include <QWidget>

namespace gsk::skin {

/** The spinner: turns one still image counter-clockwise for as long as it is visible. */
class CLoadingUI : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString bkimage READ GetBkImage WRITE SetBkImage)

 public:
  using QWidget::QWidget;

  QString GetBkImage() const { return imageName_; }
  /** A file of the skin archive, or else a path. */
  void SetBkImage(const QString& name);

  void PlayGif();
  /** Keeps the angle, which StopGif resets. */
  void PauseGif();
  void StopGif();

 protected:
  void showEvent(QShowEvent*) override { PlayGif(); }
  void hideEvent(QHideEvent*) override { StopGif(); }
  void timerEvent(QTimerEvent*) override;
  void paintEvent(QPaintEvent*) override;

 private:
  QString imageName_;
  QPixmap image_;
  QBasicTimer timer_;
  int step_ = 0;
};

}  // namespace gsk::skin
