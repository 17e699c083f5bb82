#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QSet>
#include <QString>

#include "common/qt/net/basic_status.h"

// The replies of the account service. Every record begins with the envelope; its error and
// httpCode describe the transfer. Fields that the reply lacks, or that hold a value of the wrong
// kind, keep their defaults. Times in seconds are read as numbers and cut to whole seconds.
namespace gsk::zksdk {

using gsk::BasicStatus;

/** An app that can scan a login code. */
struct ScanApp {
  QString name;
  QString iconUrl;
  QString appCode;
};

/** A way to pay; key is "alipay" or "wechat". */
struct PayOption {
  QString key;
  bool recommend = false;
  bool discount = false;
};

/** Inside a group of the reply ("antiAddiction", "app") that is present, a missing member reads
 *  as 0 or false, whatever the default; enableAuthenticate and enableAntiAddiction stay on. */
struct AppConfig : BasicStatus {
  int minorPeriodStart = 20;
  int minorPeriodEnd = 21;
  /** Pay channel to whether it is recommended. */
  QMap<QString, bool> paymentRecommend;
  QString customerServiceUrl;
  QString cancelDeactivateUrl;
  QString userCenterUrl;
  QString scanLoginUrl;
  QString agreementRegister;
  QString agreementPrivacy;
  QString agreementUnbind;
  QString agreementChildrenPrivacy;
  QString agreementAccount;
  QString agreementGame;
  QString agreementUpdateOverview;
  bool needShowName = false;
  bool enablePayment = true;
  bool enableAutoLogin = false;
  bool enableAuthenticate = true;
  bool enableAntiAddiction = true;
  bool enablePaidApp = false;
  bool enableScanLogin = false;
  bool needAntiAddictionAlert = false;
  QString appPurchaseUrl;
  QString wechatAppId;
  QString alipayAppId;
  QString appName;
  int appAmount = 0;
  QString appCustomerServiceUrl;
  int deviceCheckMode = -1;
  bool enableGiftCode = false;
  QList<ScanApp> enableScanAppList;
  /** Milliseconds since system start when the reply was taken in; set by its receiver. */
  qint64 receiveTime = 0;
};

struct BasicCaptcha : BasicStatus {
  int success = -1;
  QString challenge;
  QString gt;
  bool new_captcha = false;
};

struct ServerTime : BasicStatus {
  /** Seconds since the epoch. */
  int serverTime = 0;
  bool isHoliday = false;
  /** Milliseconds since system start when the reply was taken in; set by its receiver. */
  qint64 receiveTime = 0;

  /** Whether the reply said what time it is: a finished transfer, status 0 and a time after the
   *  epoch. The dispatcher reports a reply that does not as UnknownContentError. */
  bool isValid() const { return error == 0 && status == kSuccess && serverTime > 0; }
};

struct ScanStatusInfo : BasicStatus {
  QString scanCode;
};

struct LoginInfo : BasicStatus {
  QString token;
  QString deviceToken;
  QString zkId;
};

struct ThirdPartyTokenInfo : BasicStatus {
  QString token;
  QString ticket;
};

struct BindThirdPartyByPhone : BasicStatus {
  QString token;
  QString zkId;
  QString bindTicket;
};

struct ComfirmBindThirdParty : BasicStatus {
  QString token;
  QString zkId;
  QString deviceToken;
};

struct UserBasicInfo : BasicStatus {
  QString zkId;
  QString phone;
  QString identityNum;
  QString identityName;
  bool isMinor = false;
  bool isLatestUserAgreement = true;
  /** The names of the agreements that changed since the player accepted them. */
  QSet<QString> updatedAgreement;
  int delete_request_ts = 0;
  int delete_commit_ts = 0;
  QString cancel_deactivate_url;
  int banStartTs = 0;
  int banEndTs = 0;
  QString banReason;
};

struct RealNameAuthResponse : BasicStatus {
  bool isMinor = false;
};

struct GrantInfo : BasicStatus {
  QString uid;
  QString code;
  QString nonce;
  QString encodeSign;
  QString bindingPlatform;
  int ts = 0;
  int delete_request_ts = 0;
  int delete_commit_ts = 0;
  int bindingLimit = -1;
};

struct DeviceToken : BasicStatus {
  QString deviceToken;
};

struct AppOrderInfo : BasicStatus {
  bool paidApp = false;
  bool hasMinorOrder = false;
};

struct QueryProductInfo : BasicStatus {
  int amount = 0;
  QString productName;
};

struct QueryPaymentConfigInfo : BasicStatus {
  int amount = 0;
  QString orderId;
  QString productName;
  QList<PayOption> payment;
};

struct OrderCreateAppProductInfo : BasicStatus {
  QString billOrderId;
  QString qrCodeUrl;
};

struct PayOrderStateInfo : BasicStatus {
  int pc = 0;
  int amount = 0;
  int productType = 0;
  int createTime = 0;
  QString appCode;
  bool minorRefund = false;
};

struct TapTapDeviceCode : BasicStatus {
  bool success = false;
  QString device_code;
  QString qrcode_url;
  int expires_in = 0;
  int interval = 0;
};

struct TapTapTokenInfo : BasicStatus {
  bool success = false;
  /** The server's "error" member, named apart from the transfer's error of the envelope. */
  QString oauthError;
  QString kid;
  QString token_type;
  QString mac_key;
  QString mac_algorithm;
};

struct GenScanInfo : BasicStatus {
  QString scanId;
  QString scanUrl;
  QList<ScanApp> enableScanAppList;
};

struct DlcProductListInfo : BasicStatus {
  /** The whole "data" object as indented JSON, when it holds "productList". */
  QString productList;
};

/** The web captcha's answer. */
struct CaptchaResult {
  static constexpr int kSolved = 0;

  int result = -1;
  QString challenge;
  QString seccode;
  QString validate;
};

// Each fills a record from a reply body. Plugin thread or any other; they share nothing.
AppConfig parseAppConfig(const QByteArray& body);
BasicCaptcha parseBasicCaptcha(const QByteArray& body);
ServerTime parseServerTime(const QByteArray& body);
ScanStatusInfo parseScanStatusInfo(const QByteArray& body);
LoginInfo parseScanLoginInfo(const QByteArray& body);
ThirdPartyTokenInfo parseThirdPartyTokenInfo(const QByteArray& body);
BindThirdPartyByPhone parseBindThirdPartyByPhone(const QByteArray& body);
ComfirmBindThirdParty parseConfirmBindThirdParty(const QByteArray& body);
UserBasicInfo parseUserBasicInfo(const QByteArray& body);
RealNameAuthResponse parseRealNameAuthResponse(const QByteArray& body);
GrantInfo parseGrantInfo(const QByteArray& body);
DeviceToken parseDeviceToken(const QByteArray& body);
AppOrderInfo parseAppOrderInfo(const QByteArray& body);
QueryProductInfo parseQueryProductInfo(const QByteArray& body);
QueryPaymentConfigInfo parseQueryPaymentConfigInfo(const QByteArray& body);
OrderCreateAppProductInfo parseOrderCreateInfo(const QByteArray& body);
PayOrderStateInfo parsePayOrderStateInfo(const QByteArray& body);
TapTapDeviceCode parseTapTapDeviceCode(const QByteArray& body);
TapTapTokenInfo parseTapTapTokenInfo(const QByteArray& body);
GenScanInfo parseGenScanInfo(const QByteArray& body);
DlcProductListInfo parseProductList(const QByteArray& body);
CaptchaResult parseCaptchaResult(const QByteArray& body);

/** The envelope alone, with a status that is no whole number read as missing. */
BasicStatus parseEnvelope(const QByteArray& body);

/** Registers the records for queued signals. Any thread; once is enough. */
void registerReplyTypes();

}  // namespace gsk::zksdk

Q_DECLARE_METATYPE(gsk::zksdk::AppConfig)
Q_DECLARE_METATYPE(gsk::zksdk::BasicCaptcha)
Q_DECLARE_METATYPE(gsk::zksdk::ServerTime)
Q_DECLARE_METATYPE(gsk::zksdk::ScanStatusInfo)
Q_DECLARE_METATYPE(gsk::zksdk::LoginInfo)
Q_DECLARE_METATYPE(gsk::zksdk::ThirdPartyTokenInfo)
Q_DECLARE_METATYPE(gsk::zksdk::BindThirdPartyByPhone)
Q_DECLARE_METATYPE(gsk::zksdk::ComfirmBindThirdParty)
Q_DECLARE_METATYPE(gsk::zksdk::UserBasicInfo)
Q_DECLARE_METATYPE(gsk::zksdk::RealNameAuthResponse)
Q_DECLARE_METATYPE(gsk::zksdk::GrantInfo)
Q_DECLARE_METATYPE(gsk::zksdk::DeviceToken)
Q_DECLARE_METATYPE(gsk::zksdk::AppOrderInfo)
Q_DECLARE_METATYPE(gsk::zksdk::QueryProductInfo)
Q_DECLARE_METATYPE(gsk::zksdk::QueryPaymentConfigInfo)
Q_DECLARE_METATYPE(gsk::zksdk::OrderCreateAppProductInfo)
Q_DECLARE_METATYPE(gsk::zksdk::PayOrderStateInfo)
Q_DECLARE_METATYPE(gsk::zksdk::TapTapDeviceCode)
Q_DECLARE_METATYPE(gsk::zksdk::TapTapTokenInfo)
Q_DECLARE_METATYPE(gsk::zksdk::GenScanInfo)
Q_DECLARE_METATYPE(gsk::zksdk::DlcProductListInfo)
Q_DECLARE_METATYPE(gsk::zksdk::CaptchaResult)
Q_DECLARE_METATYPE(gsk::BasicStatus)
