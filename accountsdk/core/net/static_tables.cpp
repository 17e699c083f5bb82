#include "accountsdk/core/net/static_tables.h"

#include <QHash>
#include <QRegExp>

namespace gsk::zksdk {

QString scanAppIcon(const QString& appCode) {
  static const QHash<QString, QString> kIcons = {
      {"a000000000000001", "starvale_scan_app.png"},
      {"a000000000000002", "mossport_scan_app.png"},
  };
  return kIcons.value(appCode);
}

const QMap<QString, int>& payChannelTextIds() {
  // Payment texts 13 and 12.
  static const QMap<QString, int> kChannels = {{"alipay", 13}, {"wechat", 12}};
  return kChannels;
}

QString payChannelIconStyle(const QString& channel) {
  return QString(
             "QWidget#icon_{image: url(\":/zksdk/skin/image/payment/payment_%1.png\");"
             "background-color: transparent;border:none;}")
      .arg(channel);
}

const QStringList& provinceCodes() {
  static const QStringList kCodes = {"11", "12", "13", "14", "15", "21", "22", "23", "31",
                                     "32", "33", "34", "35", "36", "37", "41", "42", "43",
                                     "44", "45", "46", "50", "51", "52", "53", "54", "61",
                                     "62", "63", "64", "65", "71", "81", "82", "91"};
  return kCodes;
}

const QString& identityCardPattern() {
  static const QString kPattern =
      "^[1-9][0-9]{5}(19|20)[0-9]{2}((0[1-9])|(1[0-2]))(([0-2][1-9])|10|20|30|31)[0-9]{3}[0-9Xx]$";
  return kPattern;
}

bool isIdentityCardNumber(const QString& number) {
  if (!provinceCodes().contains(number.left(2))) return false;
  const QRegExp pattern(identityCardPattern(), Qt::CaseSensitive);
  return pattern.exactMatch(number);
}

}  // namespace gsk::zksdk
