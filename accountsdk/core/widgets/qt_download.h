#pragma once

#include <QFutureInterface>
#include <QFutureWatcher>
#include <QHash>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace gsk::zksdk {

/** Fetches the body behind an address into its future: empty after an error, a refused redirect
 *  or too many of them. */
class QtDownload : public QFutureWatcher<QByteArray> {
  Q_OBJECT

 public:
  /** Starts at once. The manager is not owned. */
  QtDownload(const QUrl& url, QNetworkAccessManager* manager);
  ~QtDownload() override;

  static constexpr int kMaxRedirects = 10;

 private:
  void start(const QUrl& url);
  void onReplyFinished();
  void finish(const QByteArray& data);

  QNetworkAccessManager* const manager_;
  QPointer<QNetworkReply> reply_;
  const QUrl url_;
  QByteArray data_;
  QFutureInterface<QByteArray> promise_;
  int redirects_ = 0;
};

/** The process's downloads of pictures, which share one access manager. Plugin thread. */
class QtDownloadManager : public QObject {
  Q_OBJECT

 public:
  static QtDownloadManager& instance();
  QtDownloadManager();

  /** Starts a download, also of an address that is already under way. */
  QFuture<QByteArray> download(const QUrl& url);

 private:
  void onFutureFinished();

  QHash<QString, QtDownload*> downloads_;
  QNetworkAccessManager* const manager_;
};

/** Whether a picture may be fetched from the address: http and https only. */
bool isWebAddress(const QUrl& url);

}  // namespace gsk::zksdk
