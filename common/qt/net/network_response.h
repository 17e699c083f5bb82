#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QUrl>

namespace gsk {

/** Query items or headers. They are sent in the order of their names. */
using StringMap = QMap<QString, QString>;

struct NetworkRequest {
  /** Names the endpoint in log lines and replies. */
  int eventId = -1;
  QUrl url;
  StringMap headers;
  /** With one the request is a POST, without one a GET. */
  std::optional<QByteArray> body;
};

struct NetworkResponse {
  /** A QNetworkReply::NetworkError; 0 for none. */
  int error = 0;
  /** 0 if no status arrived, -1 if the request was superseded. */
  int httpCode = -1;
  QByteArray bytearray;
};

/** Returns true if it has dealt with the reply, which then goes no further. May be empty. */
using NetworkCallback = std::function<bool(const NetworkResponse&)>;

}  // namespace gsk
