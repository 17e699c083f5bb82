#include "accountsdk/core/net/net_work_assist.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QPointer>
#include <QUrlQuery>

#include "accountsdk/core/net/language_strings.h"
#include "common/account/device_identity.h"
#include "common/base/log.h"
#include "common/qt/net/event_request.h"

namespace gsk::zksdk {
namespace {

using NetworkError = QNetworkReply::NetworkError;

template <class Record>
using Signal = void (NetWorkAssist::*)(NetworkError, const Record&);

/** What a reply becomes beyond its parser. A server time is one only if the reply said so. */
void settle(BasicStatus&) {}
void settle(ServerTime& time) {
  if (time.error == QNetworkReply::NoError && !time.isValid()) {
    LOG_WARN("the server time reply holds no time, status:{}", time.status);
    time.error = QNetworkReply::UnknownContentError;
  }
}

struct Route {
  NetworkEventId id;
  std::function<void(NetWorkAssist&, const NetworkResponse&)> emitReply;
};

template <class Record>
Route route(NetworkEventId id, Record (*parse)(const QByteArray&), Signal<Record> signal) {
  return {id, [parse, signal](NetWorkAssist& assist, const NetworkResponse& response) {
            Record record;
            if (!response.bytearray.isEmpty()) record = parse(response.bytearray);
            record.error = response.error;
            record.httpCode = response.httpCode;
            settle(record);
            (assist.*signal)(NetworkError(record.error), record);
          }};
}

/** Which signal carries the reply of an id that no callback has taken. */
const std::vector<Route>& routes() {
  using A = NetWorkAssist;
  static const Immortal<std::vector<Route>> kRoutes(std::vector<Route>{
      route(api::kAppConfig, parseAppConfig, &A::app_v1_config),
      route(api::kSendPhoneCode, parseBasicCaptcha, &A::general_v1_send_phone_code),
      route(api::kServerTime, parseServerTime, &A::general_v1_server_time),
      route(api::kScanStatus, parseScanStatusInfo, &A::general_v1_scan_status),
      route(api::kTokenByPhoneCode, parseScanLoginInfo, &A::user_auth_v1_token_by_phone_code),
      route(api::kTokenByPhonePassword, parseScanLoginInfo,
            &A::user_auth_v1_token_by_phone_password),
      route(api::kTokenByPhoneCodeV2, parseScanLoginInfo, &A::user_auth_v2_token_by_phone_code),
      route(api::kTokenByThirdPartyToken, parseThirdPartyTokenInfo,
            &A::user_auth_v1_token_by_third_party_token),
      route(api::kBindThirdPartyByPhone, parseBindThirdPartyByPhone,
            &A::user_auth_v1_bind_third_party_by_phone),
      route(api::kConfirmBindThirdParty, parseConfirmBindThirdParty,
            &A::user_auth_v1_confirm_bind_third_party),
      route(api::kUserBasicInfo, parseUserBasicInfo, &A::user_info_v1_basic),
      route(api::kUserSendPhoneCode, parseEnvelope, &A::user_info_v1_send_phone_code),
      route(api::kUpdateAgreement, parseEnvelope, &A::user_info_v1_update_agreement),
      route(api::kAuthenticate, parseRealNameAuthResponse, &A::user_info_v1_authenticate),
      route(api::kCancelDeactivate, parseEnvelope, &A::user_info_v1_cancel_deactivate),
      route(api::kCancelUnbindGrant, parseEnvelope, &A::user_oauth2_v1_cancel_unbind_grant),
      route(api::kGrant, parseGrantInfo, &A::user_oauth2_v2_grant),
      route(api::kDeviceTokenByPhone, parseDeviceToken, &A::user_info_v1_device_token_by_phone),
      route(api::kBindDevice, parseEnvelope, &A::user_info_v1_bind_device),
      route(api::kAppOrder, parseAppOrderInfo, &A::user_pay_v1_query_app_order),
      route(api::kShowAppProduct, parseQueryProductInfo, &A::pay_v1_query_show_app_product),
      route(api::kPaymentConfig, parseQueryPaymentConfigInfo,
            &A::user_pay_order_v2_create_app_product),
      route(api::kAlipayOrder, parseOrderCreateInfo,
            &A::user_pay_order_v2_create_app_product_alipay),
      route(api::kWechatOrder, parseOrderCreateInfo,
            &A::user_pay_order_v2_create_app_product_wechat),
      route(api::kOrderState, parsePayOrderStateInfo, &A::pay_order_v1_state),
      route(api::kTapTapDeviceCode, parseTapTapDeviceCode, &A::taptap_oauth2_v1_device_code),
      route(api::kTapTapToken, parseTapTapTokenInfo, &A::taptap_oauth2_v1_token),
  });
  return *kRoutes;
}

StringMap defaultDeviceHeaders() {
  DeviceIdentity& device = DeviceIdentity::instance();
  return {{"X-DeviceModel", QString::fromStdString(device.getDeviceModel())},
          {"X-DeviceId", QString::fromStdString(device.getDeviceId(kZksdkDataStore))},
          {"X-DeviceId2", QString::fromStdString(device.getDeviceId2(kZksdkDataStore))}};
}

/** The reply that stands for a captcha that was not solved. */
QByteArray captchaFailure() {
  const QJsonObject reply{{"status", BasicStatus::kCaptchaFailed},
                          {"customStatus", 0},
                          {"type", "C1"},
                          {"msg", ZkSdkLanguageStringUtility::networkText(5)}};
  return QJsonDocument(reply).toJson();
}

/** Answers a callback from the event loop, as a request that was dropped. */
void answerCancelled(NetworkCallback callback) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!callback || !application) return;
  QMetaObject::invokeMethod(
      application,
      [callback = std::move(callback)] {
        callback({.error = QNetworkReply::OperationCanceledError});
      },
      Qt::QueuedConnection);
}

}  // namespace

/** The requests under way, their captcha and their replies. */
class NetWorkImpl : public QObject {
 public:
  NetWorkImpl(NetContext context, NetWorkAssist& assist)
      : context_(std::move(context)),
        assist_(assist),
        requests_(new EventRequest(
            {.timeLimit = context_.transferTimeout,
             .intercept =
                 [this](const NetworkRequest& request, const NetworkResponse& response,
                        const NetworkCallback& callback) {
                   return checkBasicStatus(request, response, callback);
                 }},
            this)) {
    connect(requests_, &EventRequest::tokenInvalid, &assist_, &NetWorkAssist::tokenInvalid);
    connect(requests_, &EventRequest::parseResponse, this,
            [this](int id, const NetworkResponse& response) { onParseResponse(id, response); });
  }

  int serverType() const { return context_.serverType ? context_.serverType() : 0; }

  void send(NetworkEventId id, const QString& address, const StringMap& query,
            const StringMap& headers, std::optional<QByteArray> body, NetworkCallback callback) {
    NetworkRequest request{
        .eventId = id, .url = requestUrl(address, query), .body = std::move(body)};
    request.headers = withDeviceHeaders(headers);
    requests_->send(request, std::move(callback));
  }

  void showCaptcha(const BasicCaptcha& captcha, CaptchaCallback callback) {
    if (!context_.showCaptcha) {
      LOG_ERROR("no captcha can be shown");
      callback({});
      return;
    }
    // The captcha answers once, whatever its window does.
    auto answered = std::make_shared<bool>(false);
    context_.showCaptcha(captcha,
                         [answered, callback = std::move(callback)](const CaptchaResult& result) {
                           if (std::exchange(*answered, true)) return;
                           callback(result);
                         });
  }

 private:
  StringMap withDeviceHeaders(StringMap headers) const {
    const StringMap device =
        context_.deviceHeaders ? context_.deviceHeaders() : defaultDeviceHeaders();
    headers["X-DeviceModel"] = device.value("X-DeviceModel");
    headers["X-DeviceType"] = "2";
    headers["X-DeviceId"] = device.value("X-DeviceId");
    headers["X-DeviceId2"] = device.value("X-DeviceId2");
    return headers;
  }

  /** Takes over a POST whose reply asks for a captcha. */
  bool checkBasicStatus(const NetworkRequest& request, const NetworkResponse& response,
                        const NetworkCallback& callback) {
    if (response.error != 0 || response.bytearray.isEmpty()) return false;
    const BasicCaptcha captcha = parseBasicCaptcha(response.bytearray);
    LOG_INFO("checkBasicStatus Id:{} error：{} status:{} msg:{}", request.eventId, 0,
             captcha.status, captcha.msg.toStdString());
    if (captcha.status != BasicStatus::kCaptchaRequired || !request.body) return false;

    if (context_.requestEnded) context_.requestEnded(request.eventId, captcha);
    showCaptcha(captcha, [self = QPointer(this), request, callback](const CaptchaResult& result) {
      if (self) self->onCaptcha(request, callback, result);
    });
    return true;
  }

  void onCaptcha(const NetworkRequest& request, const NetworkCallback& callback,
                 const CaptchaResult& result) {
    QJsonObject body = QJsonDocument::fromJson(request.body.value_or("")).object();
    if (result.result != CaptchaResult::kSolved || body.isEmpty()) {
      requests_->deliver(request.eventId,
                         {.error = 0, .httpCode = 0, .bytearray = captchaFailure()}, callback);
      return;
    }
    body["captcha"] = QJsonObject{{"geetest_challenge", result.challenge},
                                  {"geetest_seccode", result.seccode},
                                  {"geetest_validate", result.validate}};
    NetworkRequest again = request;
    again.body = QJsonDocument(body).toJson();
    requests_->send(again, callback);
    if (context_.requestStarted) context_.requestStarted(request.eventId, true);
  }

  void onParseResponse(int id, const NetworkResponse& response) {
    for (const Route& route : routes()) {
      if (route.id == id) return route.emitReply(assist_, response);
    }
  }

  const NetContext context_;
  NetWorkAssist& assist_;
  EventRequest* const requests_;
};

NetWorkAssist& NetWorkAssist::instance() {
  static Immortal<NetWorkAssist> assist;
  return *assist;
}

NetWorkAssist::NetWorkAssist() {
  registerReplyTypes();
}
NetWorkAssist::~NetWorkAssist() = default;

void NetWorkAssist::createImpl(NetContext context) {
  if (!impl_) impl_ = std::make_unique<NetWorkImpl>(std::move(context), *this);
}

void NetWorkAssist::destroyImpl() {
  if (!impl_) return;
  impl_->disconnect();
  impl_.reset();
}

void NetWorkAssist::requestForm(const QString& base, NetworkEventId id, const StringMap& query,
                                const StringMap& headers, const QByteArray& body,
                                NetworkCallback callback) {
  if (!impl_) return answerCancelled(std::move(callback));
  const QString address =
      base.isEmpty() ? endpointAddress(id, impl_->serverType())
                     : base + QString::fromLatin1(apiPath(id).data(), int(apiPath(id).size()));
  impl_->send(id, address, query, headers, body, std::move(callback));
}

void NetWorkAssist::requestPost(NetworkEventId id, const StringMap& query, const StringMap& headers,
                                const QByteArray& body, NetworkCallback callback) {
  if (!impl_) return answerCancelled(std::move(callback));
  impl_->send(id, endpointAddress(id, impl_->serverType()), query, headers, body,
              std::move(callback));
}

void NetWorkAssist::requestGet(NetworkEventId id, const StringMap& query, const StringMap& headers,
                               NetworkCallback callback) {
  if (!impl_) return answerCancelled(std::move(callback));
  impl_->send(id, endpointAddress(id, impl_->serverType()), query, headers, std::nullopt,
              std::move(callback));
}

void NetWorkAssist::postJson(NetworkEventId id, const QJsonObject& body, NetworkCallback callback,
                             const StringMap& query) {
  requestPost(id, query, {{"Content-Type", "application/json"}}, QJsonDocument(body).toJson(),
              std::move(callback));
}

void NetWorkAssist::postForm(NetworkEventId id, const StringMap& fields, NetworkCallback callback) {
  QUrlQuery form;
  for (auto field = fields.begin(); field != fields.end(); ++field) {
    form.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(field.key())),
                      QString::fromLatin1(QUrl::toPercentEncoding(field.value())));
  }
  requestForm({}, id, {}, {{"Content-Type", "application/x-www-form-urlencoded"}},
              form.query(QUrl::FullyEncoded).toUtf8(), std::move(callback));
}

void NetWorkAssist::showCaptcha(const BasicCaptcha& captcha, CaptchaCallback callback) {
  if (!impl_) {
    callback({});
    return;
  }
  impl_->showCaptcha(captcha, std::move(callback));
}

}  // namespace gsk::zksdk
