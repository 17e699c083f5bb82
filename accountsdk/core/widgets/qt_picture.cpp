#include "accountsdk/core/widgets/qt_picture.h"

#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QPixmapCache>
#include <QThreadPool>

#include "accountsdk/core/widgets/qt_download.h"
#include "common/base/log.h"
#include "common/qt/qt_text.h"

namespace gsk::zksdk {
namespace {

QImage scaledBy(const QImage& source, QtPicture::ScaleMode mode, const QSize& size,
                Qt::TransformationMode quality) {
  switch (mode) {
    case QtPicture::Size:
      return source.scaled(size, Qt::IgnoreAspectRatio, quality);
    case QtPicture::Height:
      return source.scaledToHeight(size.height(), quality);
    case QtPicture::Width:
      return source.scaledToWidth(size.width(), quality);
    case QtPicture::OriginalSize:
      return source;
  }
  return source;
}

/** A resource of the library, given as qrc:/path. */
QString resourcePath(const QUrl& url) {
  return url.scheme() == "qrc" ? ':' + url.path() : QString();
}

}  // namespace

void QtPictureLabel::paintEvent(QPaintEvent* event) {
  const QPixmap still = pixmap(Qt::ReturnByValue);
  const QImage frame = movie() ? movie()->currentImage() : QImage();
  if (still.isNull() && frame.isNull()) return QLabel::paintEvent(event);
  QPainter painter(this);
  if (!still.isNull()) painter.drawPixmap(rect(), still, still.rect());
  if (!frame.isNull()) painter.drawImage(rect(), frame, frame.rect());
}

QtPicture::QtPicture(QWidget* parent) : QtWidget(parent), label_(new QtPictureLabel(this)) {}

QtPicture::~QtPicture() {
  for (QFutureWatcherBase* watcher : {static_cast<QFutureWatcherBase*>(readWatcher_),
                                      static_cast<QFutureWatcherBase*>(scaleWatcher_)}) {
    if (!watcher) continue;
    watcher->disconnect(this);
    watcher->cancel();
  }
}

void QtPicture::setUrl(const QUrl& url) {
  if (url.isEmpty()) return emit requestImageUrlResult(false);
  if (url == url_) return emit requestImageUrlResult(lastResult_);
  clear();
  url_ = url;

  QPixmap cached;
  if (QPixmapCache::find(url.url(), &cached)) {
    showLoaded(cached);
  } else if (const QString resource = resourcePath(url); !resource.isEmpty()) {
    if (cached.load(resource)) {
      QPixmapCache::insert(url.url(), cached);
      showLoaded(cached);
    }
  } else if (!isWebAddress(url)) {
    // Addresses come from the server, which has no business in the player's files.
    LOG_WARN("refused a picture at a {} address", url.scheme());
    lastResult_ = false;
    emit requestImageUrlResult(false);
  } else {
    if (!readWatcher_) readWatcher_ = new QFutureWatcher<QByteArray>(this);
    readWatcher_->disconnect(this);
    connect(readWatcher_, &QFutureWatcherBase::finished, this, &QtPicture::onReadWatcherFinished);
    connect(readWatcher_, &QFutureWatcherBase::canceled, this, &QtPicture::onReadWatcherCanceled);
    readWatcher_->setFuture(QtDownloadManager::instance().download(url));
  }
  relayout();
}

void QtPicture::showLoaded(const QPixmap& image) {
  image_ = image;
  defaultShown_ = false;
  emit ShowImage(false);
  emit requestImageUrlResult(true);
  lastResult_ = true;
}

void QtPicture::onReadWatcherFinished() {
  const QFuture<QByteArray> future = readWatcher_->future();
  const QByteArray data = future.resultCount() > 0 ? future.result() : QByteArray();
  if (data.isEmpty()) {
    clear();
    emit requestImageUrlResult(false);
    lastResult_ = false;
    return;
  }
  buffer_.setData(data);
  animated_ = QImageReader(&buffer_).imageCount() > 1;
  bool loaded = animated_;
  if (animated_) {
    movie_ = new QMovie(&buffer_, QByteArray(), this);
  } else if (image_.loadFromData(data); image_.isNull()) {
    clear();
  } else {
    QPixmapCache::insert(url_.url(), image_);
    loaded = true;
  }
  relayout();
  if (loaded) {
    defaultShown_ = false;
    emit ShowImage(false);
    emit requestImageUrlResult(true);
    lastResult_ = true;
  }
}

void QtPicture::clear() {
  image_ = QPixmap();
  if (movie_) std::exchange(movie_, nullptr)->deleteLater();
  disconnectWatchers();
  url_.clear();
  buffer_.close();
  label_->clear();
  animated_ = false;
  defaultShown_ = true;
  relayout();
}

void QtPicture::disconnectWatchers() {
  if (readWatcher_) readWatcher_->disconnect(this);
  if (scaleWatcher_) scaleWatcher_->disconnect(this);
}

void QtPicture::relayout() {
  label_->setGeometry(rect());
  if (size().isEmpty()) {
    label_->clear();
  } else if (movie_) {
    movie_->setScaledSize(size());
    label_->setMovie(movie_);
    movie_->start();
  } else {
    buffer_.close();
    render();
  }
}

void QtPicture::setDefaultImage(const QString& path) {
  defaultImage_ = QPixmap(path);
  if (!defaultShown_) return;
  relayout();
  emit ShowImage(true);
}

void QtPicture::render() {
  const QPixmap& source = !image_.isNull() ? image_ : defaultImage_;
  if (source.isNull()) return;
  if (transformationMode_ != Qt::SmoothTransformation) {
    label_->setPixmap(
        QPixmap::fromImage(scaledBy(source.toImage(), scaleMode_, size(), Qt::FastTransformation)));
    emit renderFinished();
    return;
  }

  if (!scaleWatcher_) scaleWatcher_ = new QFutureWatcher<QImage>(this);
  scaleWatcher_->cancel();
  scaleWatcher_->disconnect(this);
  connect(scaleWatcher_, &QFutureWatcherBase::finished, this, &QtPicture::onScaleWatcherFinished);
  connect(scaleWatcher_, &QFutureWatcherBase::canceled, this, &QtPicture::onScaleWatcherCanceled);
  QFutureInterface<QImage> promise;
  promise.reportStarted();
  scaleWatcher_->setFuture(promise.future());
  QThreadPool::globalInstance()->start(
      [promise, source = source.toImage(), mode = scaleMode_, size = size()]() mutable {
        if (!promise.isCanceled()) {
          promise.reportResult(scaledBy(source, mode, size, Qt::SmoothTransformation));
        }
        promise.reportFinished();
      });
}

void QtPicture::onReadWatcherCanceled() {
  LOG_DEBUG("onReadWatcherCanceled");
}

void QtPicture::onScaleWatcherCanceled() {
  LOG_DEBUG("onScaleWatcherCanceled");
}

void QtPicture::onScaleWatcherFinished() {
  const QFuture<QImage> future = scaleWatcher_->future();
  if (future.resultCount() == 0) return;
  label_->setPixmap(QPixmap::fromImage(future.result()));
  emit renderFinished();
}

void QtPicture::resizeEvent(QResizeEvent* event) {
  QtWidget::resizeEvent(event);
  relayout();
}

}  // namespace gsk::zksdk
