#include "accountsdk/core/widgets/qt_download.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/qt/qt_text.h"

namespace gsk::zksdk {

bool isWebAddress(const QUrl& url) {
  return url.isValid() && (url.scheme() == "https" || url.scheme() == "http") &&
         !url.host().isEmpty();
}

QtDownload::QtDownload(const QUrl& url, QNetworkAccessManager* manager)
    : manager_(manager), url_(url) {
  promise_.reportStarted();
  setFuture(promise_.future());
  start(url);
}

QtDownload::~QtDownload() {
  if (reply_) reply_->abort();
  if (!promise_.isFinished()) promise_.reportFinished();
}

void QtDownload::start(const QUrl& url) {
  if (reply_) {
    disconnect(reply_, nullptr, this, nullptr);
    reply_->deleteLater();
  }
  data_.clear();
  reply_ = manager_->get(QNetworkRequest(url));
  connect(reply_, &QNetworkReply::finished, this, &QtDownload::onReplyFinished);
}

void QtDownload::onReplyFinished() {
  QNetworkReply* reply = reply_;
  const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
  if (target.isValid()) {
    // As the server names it, against the address this download began with.
    const QUrl next = url_.resolved(target.toUrl());
    if (!isWebAddress(next)) {
      LOG_WARN("refused a picture's redirect from {} to a {} address", url_.host(), next.scheme());
      return finish({});
    }
    if (++redirects_ > kMaxRedirects) {
      LOG_WARN("a picture at {} redirects more than {} times", url_.host(), kMaxRedirects);
      return finish({});
    }
    return start(next);
  }
  if (reply->error() != QNetworkReply::NoError) return finish({});
  data_ = reply->readAll();
  finish(data_);
  deleteLater();
}

void QtDownload::finish(const QByteArray& data) {
  if (reply_) reply_->deleteLater();
  reply_.clear();
  promise_.reportResult(data);
  promise_.reportFinished();
}

QtDownloadManager& QtDownloadManager::instance() {
  static Immortal<QtDownloadManager> manager;
  return *manager;
}

QtDownloadManager::QtDownloadManager() : manager_(new QNetworkAccessManager(this)) {}

QFuture<QByteArray> QtDownloadManager::download(const QUrl& url) {
  auto* download = new QtDownload(url, manager_);
  downloads_.insert(url.url(), download);
  connect(download, &QtDownload::finished, this, &QtDownloadManager::onFutureFinished);
  connect(download, &QtDownload::canceled, this, &QtDownloadManager::onFutureFinished);
  return download->future();
}

void QtDownloadManager::onFutureFinished() {
  auto* download = static_cast<QtDownload*>(sender());
  for (auto entry = downloads_.begin(); entry != downloads_.end();) {
    entry = entry.value() == download ? downloads_.erase(entry) : std::next(entry);
  }
  download->deleteLater();
}

}  // namespace gsk::zksdk
