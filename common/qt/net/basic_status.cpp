#include "common/qt/net/basic_status.h"

#include <QJsonDocument>

namespace gsk {

QJsonObject parseBasicStatus(const QByteArray& body, BasicStatus& envelope) {
  const QJsonObject reply = QJsonDocument::fromJson(body).object();
  envelope.status = reply["status"].toInt(envelope.status);
  envelope.statusCode = reply["statusCode"].toInt(envelope.statusCode);
  envelope.customStatus = reply["customStatus"].toInt(envelope.customStatus);
  envelope.msg = reply["msg"].toString();
  envelope.type = reply["type"].toString();
  envelope.hasData = reply.contains("data");
  return reply["data"].toObject();
}

}  // namespace gsk
