#include "common/qt/net/event_request.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

#include "common/account/device_identity.h"
#include "common/base/log.h"
#include "common/base/settings.h"
#include "common/qt/net/basic_status.h"
#include "common/qt/net/network_manager.h"

namespace gsk {

std::string_view environmentName(int serverType) {
  constexpr std::string_view kNames[] = {"prod", "dev", "staging", "stable"};
  return serverType >= 0 && serverType < std::ssize(kNames) ? kNames[serverType] : "";
}

QString serverBaseUrl(std::string_view service, int serverType) {
  const std::string_view environment = environmentName(serverType);
  if (environment.empty()) return {};
  const auto host = Settings::instance().host(fmt::format("{}_{}", service, environment));
  return QString::fromStdString(host.value_or(""));
}

QUrl requestUrl(const QString& address, const StringMap& query) {
  QUrlQuery items;
  for (auto item = query.begin(); item != query.end(); ++item) {
    items.addQueryItem(item.key(), QString::fromLatin1(QUrl::toPercentEncoding(item.value())));
  }
  QUrl url(address);
  if (!items.isEmpty()) url.setQuery(items);
  return url;
}

StringMap withDeviceHeaders(StringMap headers, const StoreId& dataStore) {
  DeviceIdentity& device = DeviceIdentity::instance();
  headers["X-DeviceModel"] = QString::fromStdString(device.getDeviceModel());
  headers["X-DeviceType"] = "2";
  headers["X-DeviceId"] = QString::fromStdString(device.getDeviceId(dataStore));
  return headers;
}

EventRequest::EventRequest(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)), network_(new NetworkManager(this)) {}

EventRequest::~EventRequest() {
  for (const Task& task : std::as_const(tasks_)) task.reply->disconnect(this);
}

void EventRequest::send(const NetworkRequest& request, NetworkCallback callback) {
  const int id = request.eventId;
  LOG_INFO("{}NetworkEventId:{}", request.body ? "" : "url ", id);
  // Without the query, which may hold a token under any name.
  LOG_DEBUG("{}", request.url.toString(QUrl::RemoveQuery).toStdString());

  const QString address = request.url.toString();
  // A cancelled request's callback may itself send to this address.
  while (tasks_.contains(address)) cancel(address);

  QNetworkReply* reply = start(request);
  tasks_.insert(address, {request, std::move(callback), reply});
  connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
  connect(reply, &QNetworkReply::finished, this, [this, address] { onFinished(address); });
  connect(reply, &QNetworkReply::errorOccurred, this,
          [id](int error) { LOG_INFO("eventid:{} error:{}", id, error); });
  connect(reply, &QNetworkReply::sslErrors, this, [id](const QList<QSslError>& errors) {
    for (const QSslError& error : errors) {
      LOG_INFO("eventid:{} SslErrors:{}", id, static_cast<int>(error.error()));
    }
  });
}

void EventRequest::cancel(const QString& address) {
  const Task task = tasks_.take(address);
  task.reply->disconnect(this);
  if (options_.abortSuperseded) task.reply->abort();
  if (task.callback) task.callback({.error = QNetworkReply::OperationCanceledError});
}

QNetworkReply* EventRequest::start(const NetworkRequest& request) {
  QNetworkRequest wire(request.url);
  for (auto header = request.headers.begin(); header != request.headers.end(); ++header) {
    wire.setRawHeader(header.key().toLatin1(), header.value().toLatin1());
  }
  if (!options_.limitWholeTransfer) {
    wire.setTransferTimeout(static_cast<int>(options_.timeLimit.count()));
  }
  QNetworkReply* reply = request.body ? network_->post(wire, *request.body) : network_->get(wire);
  if (options_.limitWholeTransfer) {
    QTimer::singleShot(options_.timeLimit, Qt::PreciseTimer, reply, &QNetworkReply::abort);
  }
  return reply;
}

void EventRequest::onFinished(const QString& address) {
  const Task task = tasks_.take(address);
  QNetworkReply& reply = *task.reply;
  reply.disconnect(this);
  const NetworkResponse response{
      .error = reply.error(),
      .httpCode = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
      .bytearray = reply.isOpen() ? reply.readAll() : QByteArray()};
  LOG_INFO("eventid:{} error:{}httpcode:{}", task.request.eventId, response.error,
           response.httpCode);

  if (options_.intercept && options_.intercept(task.request, response, task.callback)) return;
  deliver(task.request.eventId, response, task.callback);
}

void EventRequest::deliver(int eventId, const NetworkResponse& response,
                           const NetworkCallback& callback) {
  const QPointer<EventRequest> alive(this);
  if ((callback && callback(response)) || !alive) return;

  LOG_INFO("onParseResponse:NetworkEventId:{} error:{} httpCode:{}", eventId, response.error,
           response.httpCode);
  BasicStatus envelope;
  parseBasicStatus(response.bytearray, envelope);
  if (envelope.status == BasicStatus::kTokenInvalid) emit tokenInvalid();
  if (alive) emit parseResponse(eventId, response);
}

}  // namespace gsk
