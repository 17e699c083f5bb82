#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Constant tables that the windows look things up in.
namespace gsk::zksdk {

/** The built-in icon of a scanning app, by app code; empty for an unknown one. */
QString scanAppIcon(const QString& appCode);

/** A pay channel ("alipay", "wechat") to the payment text that labels its tile. */
const QMap<QString, int>& payChannelTextIds();
/** The style sheet of a pay channel's tile icon, an image among the library's resources. */
QString payChannelIconStyle(const QString& channel);

/** The two-digit province codes with which an identity-card number may begin. */
const QStringList& provinceCodes();
/** The pattern of an identity-card number, for a case-sensitive QRegExp. */
const QString& identityCardPattern();
/** Both checks: the province first, then the pattern. */
bool isIdentityCardNumber(const QString& number);

}  // namespace gsk::zksdk
