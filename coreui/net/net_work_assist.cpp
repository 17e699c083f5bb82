#include "coreui/net/net_work_assist.h"

#include <QJsonDocument>
#include <QNetworkReply>

#include "common/base/log.h"
#include "coreui/manage/sdk_aata.h"

namespace gsk::coreui {

// The request stack writes each request's and each untaken reply's log line itself.
void NetWorkAssist::start() {
  if (requests_) return;
  requests_ = std::make_unique<EventRequest>(
      EventRequest::Options{.limitWholeTransfer = true, .abortSuperseded = true});
}

void NetWorkAssist::requestAgreement(const std::string& token, NetworkCallback callback) {
  constexpr Endpoint kVersion{0, "/n7/user/auth/v1/agreement_version"};
  send(kVersion, {{"code", QString::fromStdString(token)}}, {}, std::move(callback));
}

void NetWorkAssist::updateAgreement(const std::string& token, NetworkCallback callback) {
  constexpr Endpoint kUpdate{1, "/n7/user/auth/v1/update_agreement"};
  const QJsonObject body{{"code", QString::fromStdString(token)}};
  send(kUpdate, {},
       {.headers = {{"Content-Type", "application/json"}}, .body = QJsonDocument(body).toJson()},
       std::move(callback));
}

void NetWorkAssist::send(Endpoint endpoint, const StringMap& query, NetworkRequest request,
                         NetworkCallback callback) {
  if (!requests_) {
    callback({.error = QNetworkReply::OperationCanceledError});
    return;
  }
  const SdkValues values = SdkAata::instance().values();
  const QString address = serverBaseUrl("agreement", values.serverType) + endpoint.path;
  LOG_DEBUG("url:{}", address.toStdString());  // without the query, which holds the token

  request.eventId = endpoint.eventId;
  request.url = requestUrl(address, query);
  request.headers = withDeviceHeaders(request.headers, values.dataStore());
  requests_->send(request, std::move(callback));
}

}  // namespace gsk::coreui
