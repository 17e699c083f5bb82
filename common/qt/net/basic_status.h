#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace gsk {

/** The envelope of every reply of the account service. */
struct BasicStatus {
  static constexpr int kNoStatus = -1;
  static constexpr int kSuccess = 0;
  static constexpr int kCaptchaRequired = 1;
  static constexpr int kTokenInvalid = 3;
  /** Made on this side, for a captcha that was not solved. */
  static constexpr int kCaptchaFailed = 4;

  // Of the transfer.
  int error = -1;
  int httpCode = -1;

  int customStatus = -1;
  bool hasData = false;
  int status = kNoStatus;
  int statusCode = -1;
  QString type;
  QString msg;
};

/** Fills in what the body says and returns its "data" object. A status that is no whole number
 *  reads as missing. */
QJsonObject parseBasicStatus(const QByteArray& body, BasicStatus& envelope);

}  // namespace gsk
