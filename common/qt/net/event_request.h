#pragma once

#include <chrono>
#include <string_view>

#include <QObject>

#include "common/account/store_layout.h"
#include "common/qt/net/network_response.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace gsk {

/** The base address that [hosts] gives for a server type (0 to 3): that of `service` with
 *  "_prod", "_dev", "_staging" or "_stable" appended. Empty for any other type or without one. */
QString serverBaseUrl(std::string_view service, int serverType);

/** "prod", "dev", "staging" or "stable"; empty for any other server type. */
std::string_view environmentName(int serverType);

/** The address with these query items, their values percent-encoded. */
QUrl requestUrl(const QString& address, const StringMap& query = {});

/** The headers with X-DeviceModel, X-DeviceType and X-DeviceId set. */
StringMap withDeviceHeaders(StringMap headers, const StoreId& dataStore);

/** Sends requests to the account service, at most one at a time to each address. Destroying it
 *  drops the requests under way without calling anyone. Plugin thread. */
class EventRequest : public QObject {
  Q_OBJECT

 public:
  struct Options {
    std::chrono::milliseconds timeLimit = std::chrono::seconds(10);
    /** Whether the limit is on the whole transfer rather than on a silence within it. */
    bool limitWholeTransfer = false;
    /** Whether a superseded transfer is cut off rather than left to finish unobserved. */
    bool abortSuperseded = false;
    /** Sees each reply first. Returning true takes it over, with the duty to answer the callback.
     */
    std::function<bool(const NetworkRequest&, const NetworkResponse&, const NetworkCallback&)>
        intercept;
  };

  explicit EventRequest(Options options, QObject* parent = nullptr);
  ~EventRequest() override;

  /** The callback runs once, later. That of an unfinished request to the same address runs now,
   *  with OperationCanceledError and the HTTP code -1. */
  void send(const NetworkRequest& request, NetworkCallback callback = {});

  /** Hands a reply to the callback, and to the signals if that does not take it. */
  void deliver(int eventId, const NetworkResponse& response, const NetworkCallback& callback);

 signals:
  /** Comes before the parseResponse of the reply that said so. */
  void tokenInvalid();
  /** A reply that no callback has taken. */
  void parseResponse(int eventId, const gsk::NetworkResponse& response);

 private:
  struct Task {
    NetworkRequest request;
    NetworkCallback callback;
    QNetworkReply* reply = nullptr;
  };

  void cancel(const QString& address);
  QNetworkReply* start(const NetworkRequest& request);
  void onFinished(const QString& address);

  const Options options_;
  QNetworkAccessManager* const network_;
  QMap<QString, Task> tasks_;
};

}  // namespace gsk
