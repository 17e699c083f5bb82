#pragma once

#include <QStringList>

#include "common/qt/net/basic_status.h"

namespace gsk::coreui {

/** Where an account stands with the game's agreements. */
struct AgreementInfo {
  BasicStatus envelope;

  // Addresses of the texts.
  QString service;
  QString childrenPrivacy;
  QString privacy;
  QString updateOverview;

  /** The player has accepted some version. */
  bool authorized = false;
  bool isLatest = false;
  /** Which of "service", "childrenPrivacy" and "privacy" have changed since. */
  QStringList updatedAgreement;
};

AgreementInfo parseAgreementInfo(const QByteArray& body);

}  // namespace gsk::coreui
