#pragma once

#include <QTimer>
#include <QWidget>

namespace gsk {

/** Plays the images `<folder><prefix>0.png`, `<folder><prefix>1.png` and so on, in a loop. */
class QtAnimationPngElement : public QWidget {
  Q_OBJECT

 public:
  explicit QtAnimationPngElement(QWidget* parent = nullptr);

  /** Stops and rewinds. False, and no change, for a negative count or interval (in ms). */
  bool setImages(const QString& folder, const QString& prefix, int count, int interval);

  /** Shows the next frame at once. False if it is playing already. */
  bool start();
  /** False if it was not playing. */
  bool stop();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void onPlayNextFrameTimer();

  QString stem_;
  int frameCount_ = 0;
  int nextFrame_ = 0;
  QTimer timer_;
};

}  // namespace gsk
