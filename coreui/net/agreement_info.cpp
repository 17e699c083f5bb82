#include "coreui/net/agreement_info.h"

#include <QJsonArray>

namespace gsk::coreui {

AgreementInfo parseAgreementInfo(const QByteArray& body) {
  AgreementInfo info;
  const QJsonObject data = parseBasicStatus(body, info.envelope);
  const QJsonObject links = data["agreementUrl"].toObject();
  info.service = links["service"].toString();
  info.childrenPrivacy = links["childrenPrivacy"].toString();
  info.privacy = links["privacy"].toString();
  info.updateOverview = links["updateOverview"].toString();
  info.authorized = data["authorized"].toBool();
  info.isLatest = data["isLatestUserAgreement"].toBool();
  for (const QJsonValue name : data["updatedAgreement"].toArray()) {
    info.updatedAgreement.append(name.toString());
  }
  return info;
}

}  // namespace gsk::coreui
