#include "accountsdk/core/net/reply_records.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <variant>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>

namespace gsk::zksdk {
namespace {

/** A number of seconds, cut towards zero into an int. */
template <class Record>
struct Seconds {
  int Record::*member;
};

template <class Record>
struct Field {
  const char* key;
  std::variant<QString Record::*, int Record::*, bool Record::*, Seconds<Record>> member;
};

int toSeconds(double value) {
  if (!std::isfinite(value)) return 0;
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(std::clamp(value, kLow, kHigh)));
}

/** A member that is missing, or of another kind, leaves its field as it is. */
template <class Record>
void readFields(const QJsonObject& from, Record& record,
                std::initializer_list<Field<Record>> fields) {
  for (const Field<Record>& field : fields) {
    const QJsonValue value = from[field.key];
    if (const auto text = std::get_if<QString Record::*>(&field.member)) {
      if (value.isString()) record.** text = value.toString();
    } else if (const auto number = std::get_if<int Record::*>(&field.member)) {
      record.** number = value.toInt(record.**number);
    } else if (const auto flag = std::get_if<bool Record::*>(&field.member)) {
      record.** flag = value.toBool(record.**flag);
    } else if (const auto seconds = std::get_if<Seconds<Record>>(&field.member)) {
      if (value.isDouble()) record.*(seconds->member) = toSeconds(value.toDouble());
    }
  }
}

/** The envelope, then the fields from the "data" object. */
template <class Record>
Record parseWithData(const QByteArray& body, std::initializer_list<Field<Record>> fields) {
  Record record;
  const QJsonObject data = parseBasicStatus(body, record);
  if (!data.isEmpty()) readFields(data, record, fields);
  return record;
}

QJsonObject topLevel(const QByteArray& body) {
  return QJsonDocument::fromJson(body).object();
}

/** Status with its message and the status code, each only when present; nothing else. */
QJsonObject readStatusOnly(const QByteArray& body, BasicStatus& envelope) {
  const QJsonObject reply = topLevel(body);
  if (reply.contains("status")) {
    envelope.status = reply["status"].toInt(envelope.status);
    envelope.msg = reply["msg"].toString();
  }
  envelope.statusCode = reply["statusCode"].toInt(envelope.statusCode);
  return reply;
}

/** "success" decides the status; then the "data" object. */
template <class Record>
QJsonObject readSuccess(const QByteArray& body, Record& record) {
  const QJsonObject reply = topLevel(body);
  if (reply["success"].isBool()) {
    record.success = reply["success"].toBool();
    record.status = record.success ? BasicStatus::kSuccess : BasicStatus::kNoStatus;
  }
  return reply["data"].toObject();
}

QList<ScanApp> readScanApps(const QJsonValue& list) {
  QList<ScanApp> apps;
  for (const QJsonValue item : list.toArray()) {
    const QJsonObject app = item.toObject();
    apps.append({app["name"].toString(), app["iconUrl"].toString(), app["appCode"].toString()});
  }
  return apps;
}

void readAppGroup(const QJsonObject& app, AppConfig& config) {
  // Inside the group a missing member is false, 0 or empty, whatever the record's default; only
  // the two switches that keep a player out stay on.
  struct Switch {
    const char* key;
    bool AppConfig::*member;
    bool ifMissing;
  };
  constexpr Switch kSwitches[] = {
      {"needShowName", &AppConfig::needShowName, false},
      {"enablePayment", &AppConfig::enablePayment, false},
      {"enableAutoLogin", &AppConfig::enableAutoLogin, false},
      {"enableAuthenticate", &AppConfig::enableAuthenticate, true},
      {"enableAntiAddiction", &AppConfig::enableAntiAddiction, true},
      {"enablePaidApp", &AppConfig::enablePaidApp, false},
      {"enableScanLogin", &AppConfig::enableScanLogin, false},
      {"needAntiAddictionAlert", &AppConfig::needAntiAddictionAlert, false},
      {"enableGiftCode", &AppConfig::enableGiftCode, false},
  };
  for (const Switch& flag : kSwitches) config.*flag.member = app[flag.key].toBool(flag.ifMissing);
  config.appAmount = app["appAmount"].toInt(0);
  config.deviceCheckMode = app["deviceCheckMode"].toInt(0);
  readFields<AppConfig>(app, config,
                        {{"appPurchaseUrl", &AppConfig::appPurchaseUrl},
                         {"wechatAppId", &AppConfig::wechatAppId},
                         {"alipayAppId", &AppConfig::alipayAppId},
                         {"appName", &AppConfig::appName},
                         {"customerServiceUrl", &AppConfig::appCustomerServiceUrl}});
  if (app["enableScanAppList"].isArray()) {
    config.enableScanAppList = readScanApps(app["enableScanAppList"]);
  }
}

}  // namespace

BasicStatus parseEnvelope(const QByteArray& body) {
  BasicStatus envelope;
  parseBasicStatus(body, envelope);
  return envelope;
}

AppConfig parseAppConfig(const QByteArray& body) {
  AppConfig config;
  const QJsonObject data = parseBasicStatus(body, config);
  if (data.contains("antiAddiction")) {
    const QJsonObject period = data["antiAddiction"].toObject();
    config.minorPeriodStart = period["minorPeriodStart"].toInt(0);
    config.minorPeriodEnd = period["minorPeriodEnd"].toInt(0);
  }
  if (data["payment"].isArray()) {
    for (const QJsonValue item : data["payment"].toArray()) {
      const QJsonObject option = item.toObject();
      config.paymentRecommend.insert(option["key"].toString(), option["recommend"].toBool());
    }
  }
  readFields<AppConfig>(data, config,
                        {{"customerServiceUrl", &AppConfig::customerServiceUrl},
                         {"cancelDeactivateUrl", &AppConfig::cancelDeactivateUrl},
                         {"userCenterUrl", &AppConfig::userCenterUrl}});
  readFields<AppConfig>(data["scanUrl"].toObject(), config, {{"login", &AppConfig::scanLoginUrl}});
  if (data.contains("agreementUrl")) {
    readFields<AppConfig>(data["agreementUrl"].toObject(), config,
                          {{"register", &AppConfig::agreementRegister},
                           {"privacy", &AppConfig::agreementPrivacy},
                           {"unbind", &AppConfig::agreementUnbind},
                           {"childrenPrivacy", &AppConfig::agreementChildrenPrivacy},
                           {"account", &AppConfig::agreementAccount},
                           {"game", &AppConfig::agreementGame},
                           {"updateOverview", &AppConfig::agreementUpdateOverview}});
  }
  if (data.contains("app")) readAppGroup(data["app"].toObject(), config);
  return config;
}

BasicCaptcha parseBasicCaptcha(const QByteArray& body) {
  BasicCaptcha captcha;
  const QJsonObject data = parseBasicStatus(body, captcha);
  if (data.contains("captcha")) {
    const QJsonObject inner = data["captcha"].toObject();
    captcha.success = inner["success"].toInt(0);
    captcha.challenge = inner["challenge"].toString();
    captcha.gt = inner["gt"].toString();
    captcha.new_captcha = inner["new_captcha"].toBool();
  }
  return captcha;
}

ServerTime parseServerTime(const QByteArray& body) {
  // The envelope is read as well: only a reply with status 0 carries a time (isValid).
  return parseWithData<ServerTime>(body,
                                   {{"serverTime", Seconds<ServerTime>{&ServerTime::serverTime}},
                                    {"isHoliday", &ServerTime::isHoliday}});
}

ScanStatusInfo parseScanStatusInfo(const QByteArray& body) {
  return parseWithData<ScanStatusInfo>(body, {{"scanCode", &ScanStatusInfo::scanCode}});
}

LoginInfo parseScanLoginInfo(const QByteArray& body) {
  return parseWithData<LoginInfo>(body, {{"token", &LoginInfo::token},
                                         {"deviceToken", &LoginInfo::deviceToken},
                                         {"zkId", &LoginInfo::zkId}});
}

ThirdPartyTokenInfo parseThirdPartyTokenInfo(const QByteArray& body) {
  return parseWithData<ThirdPartyTokenInfo>(
      body, {{"token", &ThirdPartyTokenInfo::token}, {"ticket", &ThirdPartyTokenInfo::ticket}});
}

BindThirdPartyByPhone parseBindThirdPartyByPhone(const QByteArray& body) {
  return parseWithData<BindThirdPartyByPhone>(body,
                                              {{"token", &BindThirdPartyByPhone::token},
                                               {"zkId", &BindThirdPartyByPhone::zkId},
                                               {"bindTicket", &BindThirdPartyByPhone::bindTicket}});
}

ComfirmBindThirdParty parseConfirmBindThirdParty(const QByteArray& body) {
  return parseWithData<ComfirmBindThirdParty>(
      body, {{"token", &ComfirmBindThirdParty::token},
             {"zkId", &ComfirmBindThirdParty::zkId},
             {"deviceToken", &ComfirmBindThirdParty::deviceToken}});
}

UserBasicInfo parseUserBasicInfo(const QByteArray& body) {
  using R = UserBasicInfo;
  R info = parseWithData<R>(body, {{"zkId", &R::zkId},
                                   {"phone", &R::phone},
                                   {"identityNum", &R::identityNum},
                                   {"identityName", &R::identityName},
                                   {"isMinor", &R::isMinor},
                                   {"isLatestUserAgreement", &R::isLatestUserAgreement},
                                   {"delete_request_ts", Seconds<R>{&R::delete_request_ts}},
                                   {"delete_commit_ts", Seconds<R>{&R::delete_commit_ts}},
                                   {"cancel_deactivate_url", &R::cancel_deactivate_url},
                                   {"banStartTs", Seconds<R>{&R::banStartTs}},
                                   {"banEndTs", Seconds<R>{&R::banEndTs}},
                                   {"banReason", &R::banReason}});
  const QJsonValue updated = QJsonDocument::fromJson(body)["data"]["updatedAgreement"];
  for (const QJsonValue name : updated.toArray()) info.updatedAgreement.insert(name.toString());
  return info;
}

RealNameAuthResponse parseRealNameAuthResponse(const QByteArray& body) {
  return parseWithData<RealNameAuthResponse>(body, {{"isMinor", &RealNameAuthResponse::isMinor}});
}

GrantInfo parseGrantInfo(const QByteArray& body) {
  using R = GrantInfo;
  return parseWithData<R>(body, {{"uid", &R::uid},
                                 {"code", &R::code},
                                 {"nonce", &R::nonce},
                                 {"encodeSign", &R::encodeSign},
                                 {"bindingPlatform", &R::bindingPlatform},
                                 {"ts", Seconds<R>{&R::ts}},
                                 {"delete_request_ts", Seconds<R>{&R::delete_request_ts}},
                                 {"delete_commit_ts", Seconds<R>{&R::delete_commit_ts}},
                                 {"bindingLimit", &R::bindingLimit}});
}

DeviceToken parseDeviceToken(const QByteArray& body) {
  return parseWithData<DeviceToken>(body, {{"deviceToken", &DeviceToken::deviceToken}});
}

AppOrderInfo parseAppOrderInfo(const QByteArray& body) {
  return parseWithData<AppOrderInfo>(
      body, {{"paidApp", &AppOrderInfo::paidApp}, {"hasMinorOrder", &AppOrderInfo::hasMinorOrder}});
}

QueryProductInfo parseQueryProductInfo(const QByteArray& body) {
  QueryProductInfo info;
  const QJsonObject reply = readStatusOnly(body, info);
  readFields<QueryProductInfo>(
      reply["data"].toObject(), info,
      {{"amount", &QueryProductInfo::amount}, {"productName", &QueryProductInfo::productName}});
  return info;
}

QueryPaymentConfigInfo parseQueryPaymentConfigInfo(const QByteArray& body) {
  using R = QueryPaymentConfigInfo;
  R info = parseWithData<R>(
      body, {{"amount", &R::amount}, {"orderId", &R::orderId}, {"productName", &R::productName}});
  const QJsonValue options = QJsonDocument::fromJson(body)["data"]["payment"];
  for (const QJsonValue item : options.toArray()) {
    const QJsonObject option = item.toObject();
    info.payment.append(
        {option["key"].toString(), option["recommend"].toBool(), option["discount"].toBool()});
  }
  return info;
}

OrderCreateAppProductInfo parseOrderCreateInfo(const QByteArray& body) {
  OrderCreateAppProductInfo info;
  const QJsonObject data = readStatusOnly(body, info)["data"].toObject();
  readFields<OrderCreateAppProductInfo>(data, info,
                                        {{"billOrderId", &OrderCreateAppProductInfo::billOrderId}});
  readFields<OrderCreateAppProductInfo>(data["extension"].toObject(), info,
                                        {{"qrCodeUrl", &OrderCreateAppProductInfo::qrCodeUrl}});
  return info;
}

PayOrderStateInfo parsePayOrderStateInfo(const QByteArray& body) {
  using R = PayOrderStateInfo;
  return parseWithData<R>(body, {{"pc", &R::pc},
                                 {"amount", &R::amount},
                                 {"productType", &R::productType},
                                 {"createTime", Seconds<R>{&R::createTime}},
                                 {"appCode", &R::appCode},
                                 {"minorRefund", &R::minorRefund}});
}

TapTapDeviceCode parseTapTapDeviceCode(const QByteArray& body) {
  using R = TapTapDeviceCode;
  R code;
  readFields<R>(readSuccess(body, code), code,
                {{"device_code", &R::device_code},
                 {"qrcode_url", &R::qrcode_url},
                 {"expires_in", &R::expires_in},
                 {"interval", &R::interval}});
  return code;
}

TapTapTokenInfo parseTapTapTokenInfo(const QByteArray& body) {
  using R = TapTapTokenInfo;
  R token;
  readFields<R>(readSuccess(body, token), token,
                {{"error", &R::oauthError},
                 {"kid", &R::kid},
                 {"token_type", &R::token_type},
                 {"mac_key", &R::mac_key},
                 {"mac_algorithm", &R::mac_algorithm},
                 {"msg", &R::msg}});
  return token;
}

GenScanInfo parseGenScanInfo(const QByteArray& body) {
  GenScanInfo info = parseWithData<GenScanInfo>(
      body, {{"scanId", &GenScanInfo::scanId}, {"scanUrl", &GenScanInfo::scanUrl}});
  const QJsonValue apps = QJsonDocument::fromJson(body)["data"]["enableScanAppList"];
  if (apps.isArray()) info.enableScanAppList = readScanApps(apps);
  return info;
}

DlcProductListInfo parseProductList(const QByteArray& body) {
  DlcProductListInfo info;
  const QJsonObject data = parseBasicStatus(body, info);
  if (data.contains("productList")) {
    info.productList = QString::fromUtf8(QJsonDocument(data).toJson());
  }
  return info;
}

CaptchaResult parseCaptchaResult(const QByteArray& body) {
  CaptchaResult answer;
  const QJsonObject reply = topLevel(body);
  answer.result = reply["result"].toInt(answer.result);
  const QJsonObject data = reply["data"].toObject();
  answer.challenge = data["geetest_challenge"].toString();
  answer.seccode = data["geetest_seccode"].toString();
  answer.validate = data["geetest_validate"].toString();
  return answer;
}

void registerReplyTypes() {
  static const bool registered = [] {
    qRegisterMetaType<AppConfig>();
    qRegisterMetaType<BasicCaptcha>();
    qRegisterMetaType<ServerTime>();
    qRegisterMetaType<ScanStatusInfo>();
    qRegisterMetaType<LoginInfo>();
    qRegisterMetaType<ThirdPartyTokenInfo>();
    qRegisterMetaType<BindThirdPartyByPhone>();
    qRegisterMetaType<ComfirmBindThirdParty>();
    qRegisterMetaType<UserBasicInfo>();
    qRegisterMetaType<RealNameAuthResponse>();
    qRegisterMetaType<GrantInfo>();
    qRegisterMetaType<DeviceToken>();
    qRegisterMetaType<AppOrderInfo>();
    qRegisterMetaType<QueryProductInfo>();
    qRegisterMetaType<QueryPaymentConfigInfo>();
    qRegisterMetaType<OrderCreateAppProductInfo>();
    qRegisterMetaType<PayOrderStateInfo>();
    qRegisterMetaType<TapTapDeviceCode>();
    qRegisterMetaType<TapTapTokenInfo>();
    qRegisterMetaType<GenScanInfo>();
    qRegisterMetaType<DlcProductListInfo>();
    qRegisterMetaType<CaptchaResult>();
    qRegisterMetaType<BasicStatus>();
    qRegisterMetaType<QNetworkReply::NetworkError>();
    return true;
  }();
  (void)registered;
}

}  // namespace gsk::zksdk
