#pragma once

#include <QBuffer>
#include <QFutureWatcher>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QUrl>

#include "common/qt/widgets/qt_widget.h"

class QMovie;

namespace gsk::zksdk {

/** Draws its picture, or the frame of its animation, over its whole rectangle. */
class QtPictureLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

/** Shows a picture from a web address or from the library's resources, fitted by one of four
 *  modes. Still pictures are kept in the process's pixmap cache under their address; animated ones
 *  play. Plugin thread; only smooth scaling runs on worker threads. */
class QtPicture : public QtWidget {
  Q_OBJECT
  Q_PROPERTY(
      Qt::TransformationMode transformationMode READ transformationMode WRITE setTransformationMode)
  Q_PROPERTY(ScaleMode scaleMode READ scaleMode WRITE setScaleMode)
  Q_PROPERTY(QUrl url READ url WRITE setUrl)

 public:
  enum ScaleMode { Size = 0, Height = 1, Width = 2, OriginalSize = 3 };
  Q_ENUM(ScaleMode)

  explicit QtPicture(QWidget* parent = nullptr);
  ~QtPicture() override;

  Qt::TransformationMode transformationMode() const { return transformationMode_; }
  void setTransformationMode(Qt::TransformationMode mode) { transformationMode_ = mode; }
  ScaleMode scaleMode() const { return scaleMode_; }
  void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  QUrl url() const { return url_; }

  /** Loads the picture at an http, https or qrc address; any other, a local file included, is
   *  refused as a failed load. Answers with requestImageUrlResult. */
  void setUrl(const QUrl& url);
  /** Forgets the picture and the address and shows the default image. */
  void clear();
  void relayout();
  /** Shown while no picture is. */
  void setDefaultImage(const QString& path);

  QLabel* label() const { return label_; }

  virtual void render();

 signals:
  void renderFinished();
  void ShowImage(bool bDefaultImage);
  void requestImageUrlResult(bool result);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void onReadWatcherFinished();
  void onReadWatcherCanceled();
  void onScaleWatcherFinished();
  void onScaleWatcherCanceled();
  void showLoaded(const QPixmap& image);
  void disconnectWatchers();

  Qt::TransformationMode transformationMode_ = Qt::SmoothTransformation;
  ScaleMode scaleMode_ = Size;
  QtPictureLabel* const label_;
  bool animated_ = false;
  bool defaultShown_ = true;
  QUrl url_;
  bool lastResult_ = false;
  QFutureWatcher<QByteArray>* readWatcher_ = nullptr;
  // Images, not pixmaps: pixmaps belong to the GUI thread.
  QFutureWatcher<QImage>* scaleWatcher_ = nullptr;
  QPixmap image_;
  QPixmap defaultImage_;
  QBuffer buffer_;
  QMovie* movie_ = nullptr;
};

}  // namespace gsk::zksdk
