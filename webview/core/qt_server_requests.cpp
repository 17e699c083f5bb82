#include "webview/core/qt_server_requests.h"

#include <QNetworkReply>
#include <QTimer>

#include "common/base/guarded.h"
#include "common/qt/net/network_manager.h"

namespace gsk::glasswing {
namespace {

std::string outcomeOf(QNetworkReply& reply) {
  if (reply.error() == QNetworkReply::NoError) return reply.readAll().toStdString();
  LOG_WARN("Request failed with {}.", static_cast<int>(reply.error()));
  return R"({"code":-1})";
}

}  // namespace

QtServerRequests::QtServerRequests(const QUrl& url, std::chrono::milliseconds timeLimit)
    : request_(url), timeLimit_(timeLimit) {
  request_.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
}

void QtServerRequests::SetRawHeader(const QByteArray& name, const QByteArray& value) {
  request_.setRawHeader(name, value);
}

void QtServerRequests::GetAsync(std::function<void(const std::string&)> finished) const {
  // At the start the trusted roots may still be on their way: the request waits for them without
  // holding the plugin thread, which meanwhile opens and preloads pages.
  NetworkManager::whenTrusted(request_.url(), [request = request_, timeLimit = timeLimit_,
                                               finished = std::move(finished)]() mutable {
    send(request, timeLimit, std::move(finished));
  });
}

void QtServerRequests::send(const QNetworkRequest& request, std::chrono::milliseconds timeLimit,
                            std::function<void(const std::string&)> finished) {
  QNetworkReply* reply = NetworkManager::shared().get(request);
  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, finished = std::move(finished)] {
    reply->deleteLater();
    guarded([&] { finished(outcomeOf(*reply)); });
  });
  QTimer::singleShot(timeLimit, Qt::PreciseTimer, reply, [reply] {
    if (reply->isFinished()) return;
    LOG_WARN("Reddot request timeout");
    reply->abort();
  });
}

}  // namespace gsk::glasswing
