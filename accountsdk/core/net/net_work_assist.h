#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QJsonObject>
#include <QNetworkReply>
#include <QObject>

#include "accountsdk/core/net/api_table.h"
#include "accountsdk/core/net/reply_records.h"
#include "common/base/immortal.h"
#include "common/qt/net/network_response.h"

namespace gsk::zksdk {

using gsk::NetworkCallback;
using gsk::NetworkResponse;
using gsk::StringMap;

using CaptchaCallback = std::function<void(const CaptchaResult&)>;

/** What the requests need of the rest of the library. Every member may be left empty. */
struct NetContext {
  /** The server type in force; 0 (production) without one. */
  std::function<int()> serverType;
  /** X-DeviceModel, X-DeviceId and X-DeviceId2. Without it they come from DeviceIdentity and the
   *  library's data store. */
  std::function<StringMap()> deviceHeaders;
  /** Shows the web captcha and calls back once with its answer. Without it a captcha fails. */
  std::function<void(const BasicCaptcha&, CaptchaCallback)> showCaptcha;
  /** Telemetry: a request is sent again after a solved captcha. */
  std::function<void(NetworkEventId, bool manMachineVerified)> requestStarted;
  /** Telemetry: a request ended in a captcha. */
  std::function<void(NetworkEventId, const BasicStatus&)> requestEnded;
  /** A transfer that moves no data for this long fails. */
  std::chrono::milliseconds transferTimeout = std::chrono::seconds(10);
};

class NetWorkImpl;

/** The one road to the account service. Requests go out between createImpl and destroyImpl; a
 *  reply that no callback takes comes back as the typed signal of its id.
 *
 *  Each request answers once: its callback, else its signal. A request to the address of one still
 *  under way supersedes it, whose callback then gets OperationCanceledError and the HTTP code -1.
 *  Outside createImpl and destroyImpl a callback gets the same, from the event loop, and no signal
 *  follows. A POST whose reply has status 1 shows the captcha and is sent again once it is solved;
 *  one whose captcha fails answers with status 4, customStatus 0, type "C1" and the failure text.
 *  Plugin thread. */
class NetWorkAssist : public QObject {
  Q_OBJECT

 public:
  static NetWorkAssist& instance();

  void createImpl(NetContext context = {});
  /** Drops the requests under way without calling anyone. */
  void destroyImpl();
  bool hasImpl() const { return impl_ != nullptr; }

  /** A POST to base (or, when empty, the id's own host) and the id's path. */
  void requestForm(const QString& base, NetworkEventId id, const StringMap& query,
                   const StringMap& headers, const QByteArray& body, NetworkCallback callback = {});
  /** A POST to the account service of the server type in force. */
  void requestPost(NetworkEventId id, const StringMap& query, const StringMap& headers,
                   const QByteArray& body, NetworkCallback callback = {});
  void requestGet(NetworkEventId id, const StringMap& query, const StringMap& headers = {},
                  NetworkCallback callback = {});
  /** requestPost with the body as indented JSON and Content-Type "application/json". */
  void postJson(NetworkEventId id, const QJsonObject& body, NetworkCallback callback = {},
                const StringMap& query = {});
  /** requestForm with a UTF-8 form body and Content-Type "application/x-www-form-urlencoded". */
  void postForm(NetworkEventId id, const StringMap& fields, NetworkCallback callback = {});
  /** Without an implementation, or without a captcha in the context, answers with a failure. */
  void showCaptcha(const BasicCaptcha& captcha, CaptchaCallback callback);

 signals:
  void app_v1_config(QNetworkReply::NetworkError error, const gsk::zksdk::AppConfig& record);
  /** Error UnknownContentError for a finished transfer that did not say what time it is. */
  void general_v1_server_time(QNetworkReply::NetworkError error,
                              const gsk::zksdk::ServerTime& record);
  void general_v1_send_phone_code(QNetworkReply::NetworkError error,
                                  const gsk::zksdk::BasicCaptcha& record);
  void user_auth_v1_token_by_phone_code(QNetworkReply::NetworkError error,
                                        const gsk::zksdk::LoginInfo& record);
  void user_auth_v2_token_by_phone_code(QNetworkReply::NetworkError error,
                                        const gsk::zksdk::LoginInfo& record);
  void user_auth_v1_token_by_phone_password(QNetworkReply::NetworkError error,
                                            const gsk::zksdk::LoginInfo& record);
  void user_info_v1_authenticate(QNetworkReply::NetworkError error,
                                 const gsk::zksdk::RealNameAuthResponse& record);
  void user_info_v1_basic(QNetworkReply::NetworkError error,
                          const gsk::zksdk::UserBasicInfo& record);
  /** Declared for the payment windows; nothing emits it. */
  void user_pay_order_v2_create_app_product_payment(
      QNetworkReply::NetworkError error, const gsk::zksdk::OrderCreateAppProductInfo& record);
  void user_pay_order_v2_create_app_product_alipay(
      QNetworkReply::NetworkError error, const gsk::zksdk::OrderCreateAppProductInfo& record);
  void user_pay_order_v2_create_app_product_wechat(
      QNetworkReply::NetworkError error, const gsk::zksdk::OrderCreateAppProductInfo& record);
  void user_pay_order_v2_create_app_product(QNetworkReply::NetworkError error,
                                            const gsk::zksdk::QueryPaymentConfigInfo& record);
  void pay_v1_query_show_app_product(QNetworkReply::NetworkError error,
                                     const gsk::zksdk::QueryProductInfo& record);
  void user_oauth2_v2_grant(QNetworkReply::NetworkError error, const gsk::zksdk::GrantInfo& record);
  void user_oauth2_v1_cancel_unbind_grant(QNetworkReply::NetworkError error,
                                          const gsk::BasicStatus& record);
  void user_info_v1_cancel_deactivate(QNetworkReply::NetworkError error,
                                      const gsk::BasicStatus& record);
  void user_info_v1_update_agreement(QNetworkReply::NetworkError error,
                                     const gsk::BasicStatus& record);
  void user_pay_v1_query_app_order(QNetworkReply::NetworkError error,
                                   const gsk::zksdk::AppOrderInfo& record);
  void pay_order_v1_state(QNetworkReply::NetworkError error,
                          const gsk::zksdk::PayOrderStateInfo& record);
  void general_v1_scan_status(QNetworkReply::NetworkError error,
                              const gsk::zksdk::ScanStatusInfo& record);
  void user_info_v1_bind_device(QNetworkReply::NetworkError error, const gsk::BasicStatus& record);
  void user_info_v1_send_phone_code(QNetworkReply::NetworkError error,
                                    const gsk::BasicStatus& record);
  void user_info_v1_device_token_by_phone(QNetworkReply::NetworkError error,
                                          const gsk::zksdk::DeviceToken& record);
  void taptap_oauth2_v1_device_code(QNetworkReply::NetworkError error,
                                    const gsk::zksdk::TapTapDeviceCode& record);
  void taptap_oauth2_v1_token(QNetworkReply::NetworkError error,
                              const gsk::zksdk::TapTapTokenInfo& record);
  void user_auth_v1_token_by_third_party_token(QNetworkReply::NetworkError error,
                                               const gsk::zksdk::ThirdPartyTokenInfo& record);
  void user_auth_v1_bind_third_party_by_phone(QNetworkReply::NetworkError error,
                                              const gsk::zksdk::BindThirdPartyByPhone& record);
  void user_auth_v1_confirm_bind_third_party(QNetworkReply::NetworkError error,
                                             const gsk::zksdk::ComfirmBindThirdParty& record);
  /** A reply said that the token is no longer valid; it comes before the reply's own signal. */
  void tokenInvalid();

 private:
  template <class>
  friend class gsk::Immortal;
  NetWorkAssist();
  ~NetWorkAssist() override;

  std::unique_ptr<NetWorkImpl> impl_;
};

}  // namespace gsk::zksdk
