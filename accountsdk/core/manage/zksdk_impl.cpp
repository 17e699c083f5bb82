#include "accountsdk/core/manage/zksdk_impl.h"

#include <nlohmann/json.hpp>

#include <chrono>

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmapCache>
#include <QUrl>

#include "accountsdk/core/manage/anti_addiction.h"
#include "accountsdk/core/manage/message_assist.h"
#include "accountsdk/core/manage/sdk_event_log.h"
#include "accountsdk/core/manage/zksdk_assist.h"
#include "accountsdk/core/manage/zksdk_data.h"
#include "accountsdk/core/net/language_strings.h"
#include "accountsdk/core/net/net_work_assist.h"
#include "accountsdk/core/webview/account_pages.h"
#include "accountsdk/core/widgets/zk_skin.h"
#include "accountsdk/windows/login_assist.h"
#include "common/account/mmkv_util.h"
#include "common/account/n7_core_ui.h"
#include "common/base/external_link.h"
#include "common/base/log.h"
#include "common/base/settings.h"
#include "common/base/text.h"
#include "common/qt/consent/game_protocol.h"
#include "common/qt/skin/skin_assist.h"
#include "common/qt/skin/zk_toast.h"

namespace gsk::zksdk {
namespace {

constexpr int kPixmapCacheKb = 20480;
constexpr int kToastMs = 2000;
constexpr int kWideWindow = 1920;
constexpr std::string_view kCustomerServiceQuery = "/?zk_token={zk_token}";

enum UserCenterResult { kLoggedOut = 2, kDeviceTokenUpdated = 3 };
enum ToastKind { kServerText = 0, kNetworkDown = 1, kServiceDown = 2 };
enum NetworkTextId { kAbnormalNetwork = 6, kAbnormalService = 7, kUnknownError = 9 };
constexpr int kAutoLoginErrorText = 37;

/** Milliseconds since the system started, the receive stamp of the start's replies. */
qint64 tickCount() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QString percentEncoded(const std::string& text) {
  return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(text)));
}

StringMap appQuery() {
  return {{"appCode", QString::fromStdString(QZksdkData::instance().appCode())}, {"platform", "2"}};
}

}  // namespace

QZkSdkImpl::QZkSdkImpl() {
  initSdk();
}

void QZkSdkImpl::initSdk() {
  SkinAssist::instance().setSkin(zkSdkSkin());
  if (!translator_.load(kTranslationCatalogue))
    LOG_WARN("no translation at {}", kTranslationCatalogue);
  QCoreApplication::installTranslator(&translator_);

  int height = 0;
  int width = 0;
  QZksdkAssist::instance().getGameWindowSize(&height, &width);
  onWindowResize(width, height);

  setup();
  QPixmapCache::setCacheLimit(kPixmapCacheKb);
  // The application is shared with the kit's other libraries, so its font and the browser's
  // defaults stay as they are; the library's own widgets and window set what they need.
  if (QCoreApplication::instance())
    QCoreApplication::instance()->installEventFilter(&MessageAssist::instance());
  openStores();
}

void QZkSdkImpl::setup() {
  registerReplyTypes();
  AccountPages::instance().setMessageHandler(
      [this](const QString& msgType, const QString& msgBody) {
        onSendMsgToNative(msgType, msgBody);
      });
  NetWorkAssist& network = NetWorkAssist::instance();
  connect(&network, &NetWorkAssist::app_v1_config, this, &QZkSdkImpl::onAppConfig);
  connect(&network, &NetWorkAssist::general_v1_server_time, this, &QZkSdkImpl::onServerTimer);
  connect(&AntiAddiction::instance(), &AntiAddiction::antiAddictionLogout, this,
          &QZkSdkImpl::onAntiAddictionLogout);
}

void QZkSdkImpl::openStores() {
  const QZksdkData& data = QZksdkData::instance();
  MmkvUtil::instance().init(data.getUserDataPath(), data.getSdkDataPath());
  // The stored consent is read by the check the game asks for, not here: until then the game
  // hears that none is known.
  GameProtocol::instance().keepIn(kAccountConsentStore);
  QZksdkData::instance().mirrorLoginCache();
}

void QZkSdkImpl::requestAppConfig() {
  NetWorkAssist::instance().requestGet(api::kAppConfig, appQuery());
}

void QZkSdkImpl::storeAppConfig(AppConfig config) {
  config.receiveTime = tickCount();
  QZksdkData::instance().setAppConfig(std::move(config));
  NetWorkAssist::instance().requestGet(api::kServerTime, {});
}

void QZkSdkImpl::onAppConfig(QNetworkReply::NetworkError, const AppConfig& config) {
  SdkEventLog::instance().logServerEvent("zk_c_config_end", config,
                                         {{"data_source", "client"}, {"request_type", 1}});
  QZksdkData& data = QZksdkData::instance();
  if (data.getSdkInitStatus() != InitStatus::Starting) return;
  if (config.status != BasicStatus::kSuccess) {
    LOG_ERROR("get app Config fail ");
    data.setSdkInitStatus(InitStatus::Failed);
    runPendingLogins();
    return;
  }
  storeAppConfig(config);
}

bool QZkSdkImpl::onLoginAppConfig(const NetworkResponse& response) {
  AppConfig config = parseAppConfig(response.bytearray);
  config.error = response.error;
  config.httpCode = response.httpCode;
  SdkEventLog::instance().logServerEvent("zk_c_config_end", config,
                                         {{"data_source", "client"}, {"request_type", 2}});
  if (response.error != 0 || config.status != BasicStatus::kSuccess) {
    LOG_ERROR("get app config fail in log in ");
    QZksdkData::instance().setSdkInitStatus(InitStatus::Failed);
    runPendingLogins();
  } else {
    storeAppConfig(std::move(config));
  }
  return true;
}

void QZkSdkImpl::onServerTimer(QNetworkReply::NetworkError, const ServerTime& time) {
  QZksdkData& data = QZksdkData::instance();
  if (data.getSdkInitStatus() != InitStatus::Starting) return;
  // A reply that says no time would start every minor's clock in 1970.
  if (!time.isValid()) {
    LOG_ERROR("get server timer fail ");
    data.setSdkInitStatus(InitStatus::Failed);
    emit initReady(false);
  } else {
    ServerTime stamped = time;
    stamped.receiveTime = tickCount();
    data.setServerTime(stamped);
    AntiAddiction::instance().initServerTime();
    data.setSdkInitStatus(InitStatus::Ready);
    emit initReady(true);
  }
  runPendingLogins();
}

int QZkSdkImpl::login(bool automatic, ZkSdkLoginCallback callback) {
  QZksdkData& data = QZksdkData::instance();
  // Another thread's login got here first and runs for its own caller; this one was posted before
  // the call could see that, and ends now.
  if (data.getLoginStatus() == LoginStatus::LoggingIn) {
    LOG_WARN("logging in");
    answerLogin(callback, ZKSDK_LOGIN_FAILED);
    return 2;
  }
  // The login that waits for the start answers to the newest callback; the one it replaces ends.
  if (pendingLogin_) answerLogin(std::exchange(loginCallback_, callback), ZKSDK_LOGIN_FAILED);
  loginCallback_ = callback;
  switch (data.getSdkInitStatus()) {
    case InitStatus::None:
    case InitStatus::NoOverlay:
      LOG_ERROR("no init");
      LoginAssist::instance().callLoginStep(LoginStep::End);
      return 1;
    case InitStatus::Ready:
      return LoginAssist::instance().login(automatic);
    case InitStatus::Failed:
      data.setSdkInitStatus(InitStatus::Starting);
      NetWorkAssist::instance().requestGet(
          api::kAppConfig, appQuery(), {},
          [this](const NetworkResponse& response) { return onLoginAppConfig(response); });
      SdkEventLog::instance().logEvent("zk_c_config_start",
                                       {{"data_source", "client"}, {"request_type", 2}});
      break;
    case InitStatus::Starting:
      break;
  }
  // The login that waits already answers to the newest callback.
  if (!pendingLogin_) pendingLogin_ = [automatic] { LoginAssist::instance().login(automatic); };
  return 0;
}

void QZkSdkImpl::runPendingLogins() {
  while (pendingLogin_) {
    const std::function<void()> task = std::move(*pendingLogin_);
    pendingLogin_.reset();
    task();
  }
}

void QZkSdkImpl::answerLogin(ZkSdkLoginCallback callback, int code) const {
  if (callback) postToGame([=] { callback(code, "", ""); });
}

void QZkSdkImpl::postLoginResult(int code, const std::string& uid, const std::string& text) {
  if (const ZkSdkLoginCallback callback = loginCallback_) {
    postToGame([=] { callback(code, uid.c_str(), text.c_str()); });
  }
}

void QZkSdkImpl::logout(LogoutType type) {
  LOG_INFO(" enter QZkSdkImpl logout");
  AntiAddiction::instance().Stop();
  // A login under way ends now, before the account it would bring is forgotten.
  LoginAssist::instance().cancel();

  QZksdkData& data = QZksdkData::instance();
  data.setLoginStatus(LoginStatus::LoggedOut);
  data.setLoginInfo({});
  data.setToken("");
  data.setUserBasicInfo({});
  SdkEventLog::instance().unsetGlobalProperty("ostrane_id");
  SdkEventLog::instance().unsetGlobalProperty("open_id");

  MmkvUtil& stores = MmkvUtil::instance();
  if (type == LogoutType::ByPlayer || type == LogoutType::ByGame) {
    for (const char* name : {"user_account", "user_token", "ostrane_id"}) {
      stores.removeValue(kLoginCache, name);
    }
  }
  stores.removeValue(kLoginCache, "login_status");
  data.mirrorLoginCache();

  if (type == LogoutType::ByGame) return;
  const int code = type == LogoutType::Silent ? ZKSDK_LOGOUT_SILENT : ZKSDK_LOGOUT_NOTIFIED;
  if (const ZkSdkLogoutCallback callback = logoutCallback_) postToGame([=] { callback(code); });
}

void QZkSdkImpl::onAntiAddictionLogout() {
  QZksdkData& data = QZksdkData::instance();
  if (data.getLoginStatus() != LoginStatus::LoggedIn) {
    LoginAssist::instance().onPaymentClose();
    return;
  }
  logout(data.getAppConfig().needAntiAddictionAlert ? LogoutType::AfterNotice : LogoutType::Silent);
  SdkEventLog::instance().logEvent("zk_c_logout_notify",
                                   {{"data_source", "client"}, {"logout_model", 1}});
}

void QZkSdkImpl::payEnd(int code) {
  QZksdkData& data = QZksdkData::instance();
  if (const ZkSdkPayCallback callback = payCallback_) postToGame([=] { callback(code); });
  data.setPayStatus(code);
  const QueryPaymentConfigInfo payment = data.getPaymentConfigInfo();
  const int channel = data.getPayChannel();
  SdkEventLog::instance().logEvent("c_pay_end", {{"product_id", data.getProductId()},
                                                 {"order_id", payment.orderId.toStdString()},
                                                 {"product_price", payment.amount},
                                                 {"pay_type", channel == 0   ? "alipay"
                                                              : channel == 1 ? "wechat"
                                                                             : ""},
                                                 {"c_code", code}});
}

void QZkSdkImpl::queryPurchasedDLCList(ZkSdkDlcCallback callback, void* user) {
  const auto post = [this, callback, user](int code, const QByteArray& text) {
    if (callback) postToGame([=] { callback(code, text.constData(), user); });
  };
  const QZksdkData& data = QZksdkData::instance();
  if (data.getLoginStatus() != LoginStatus::LoggedIn) return post(1, {});

  // The network drops the requests that are under way when the library ends: the end answers them.
  const uint64_t query = ++lastDlcQuery_;
  dlcQueries_.emplace(query, post);
  NetWorkAssist::instance().requestGet(
      api::kDlcProducts,
      {{"appCode", QString::fromStdString(data.appCode())},
       {"token", QString::fromStdString(data.getToken())}},
      {}, [this, query](const NetworkResponse& response) {
        const auto found = dlcQueries_.find(query);
        if (found == dlcQueries_.end()) return true;
        const auto post = std::move(found->second);
        dlcQueries_.erase(found);
        BasicStatus envelope;
        const QJsonObject reply = parseBasicStatus(response.bytearray, envelope);
        if (response.error != 0 || envelope.status != BasicStatus::kSuccess) {
          post(1, {});
          return true;
        }
        QJsonObject list;
        if (reply.contains("productList")) list["channelProductCodeList"] = reply["productList"];
        post(0, QJsonDocument(list).toJson(QJsonDocument::Indented));
        return true;
      });
}

void QZkSdkImpl::endDlcQueries() {
  for (auto& [query, post] : std::exchange(dlcQueries_, {})) post(1, {});
}

void QZkSdkImpl::showUserCenter(const QString& url, ZkSdkAccountCenterCallback callback,
                                void* user) {
  accountCenterCallback_ = callback;
  accountCenterUser_ = user;
  if (QZksdkData::instance().getLoginStatus() != LoginStatus::LoggedIn) {
    showAccountCenterCallback(1);
    return;
  }
  AntiAddiction::instance().CanShow(false);
  N7CoreUi::instance().showUserCenter(url.toStdString(), &QZkSdkImpl::onUserCenterCallback);
  QZksdkAssist::instance().showFrameWindow(false);
}

void QZkSdkImpl::onUserCenterCallback(int code) {
  QZksdkAssist::instance().postToImpl([code](QZkSdkImpl& impl) { impl.onUserCenterResult(code); });
}

void QZkSdkImpl::onUserCenterResult(int code) {
  QZksdkAssist::instance().showFrameWindow(true);
  if (code == kLoggedOut) {
    logout(LogoutType::ByPlayer);
    SdkEventLog::instance().logEvent("zk_c_logout_notify",
                                     {{"data_source", "client"}, {"logout_model", 2}});
  } else if (code == kDeviceTokenUpdated) {
    const std::string account = QZksdkData::instance().getUserBasicInfo().zkId.toStdString();
    QZksdkData::instance().setExtraValue(account,
                                         MmkvUtil::instance().getString(kLoginCache, account));
  } else {
    AntiAddiction::instance().CanShow(true);
    showAccountCenterCallback(0);
  }
}

void QZkSdkImpl::showAccountCenterCallback(int code) {
  if (const ZkSdkAccountCenterCallback callback = accountCenterCallback_) {
    void* const user = accountCenterUser_;
    postToGame([=] { callback(code, user); });
  } else {
    LOG_WARN("showAccountCenterCallback Callback is empty");
  }
  SdkEventLog::instance().logEvent("c_account_center_end", {{"zk_c_code", std::to_string(code)}});
}

void QZkSdkImpl::openCustomerService() {
  std::string address = QZksdkData::instance().getAppConfig().appCustomerServiceUrl.toStdString();
  if (address.empty()) {
    address = Settings::instance().host("account_support").value_or("") +
              std::string(kCustomerServiceQuery);
  }
  const QString token = percentEncoded(QZksdkData::instance().getToken());
  openExternalLink(replaceAll(address, "{zk_token}", token.toStdString()));
}

void QZkSdkImpl::showFullLoading(bool show) {
  fullLoading_.showFullLoading(show);
}

void QZkSdkImpl::showNetworkError(int, int error, const BasicStatus& envelope, QWidget* parent) {
  if (envelope.customStatus == 0) return;
  if (envelope.status == BasicStatus::kSuccess ||
      envelope.status == BasicStatus::kCaptchaRequired) {
    return;
  }
  QString text = envelope.msg;
  int kind = kServerText;
  if (envelope.status != BasicStatus::kNoStatus) {
    if (text.isEmpty()) text = ZkSdkLanguageStringUtility::networkText(kUnknownError);
    const int method = QZksdkData::instance().getLoginMethod();
    if (envelope.status == BasicStatus::kTokenInvalid && (method == 3 || method == 6)) {
      text = ZkSdkLanguageStringUtility::loginText(kAutoLoginErrorText);
    }
  } else if (error == 0) {
    kind = kServiceDown;
  } else {
    kind = envelope.httpCode <= 0 ? kNetworkDown : kServiceDown;
  }
  showErrorToast(error, text, kind, envelope, parent);
}

void QZkSdkImpl::showErrorToast(int error, QString text, int kind, const BasicStatus& envelope,
                                QWidget* parent) {
  if (text.isEmpty()) text = ZkSdkLanguageStringUtility::networkText(kUnknownError);
  if (kind == kNetworkDown) {
    text = ZkSdkLanguageStringUtility::networkText(kAbnormalNetwork).arg(error);
  } else if (kind == kServiceDown) {
    text = ZkSdkLanguageStringUtility::networkText(kAbnormalService).arg(envelope.httpCode);
  }
  ZkToast::showToast(text, kToastMs, parent);
}

void QZkSdkImpl::showLoginNetworkError(int requestId, int error, const BasicStatus& envelope) {
  LoginAssist::instance().deliverResult(requestId, error, envelope);
}

void QZkSdkImpl::onOverlayStatus(bool shown) {
  if (const ZkSdkOverlayStatusCallback callback = overlayStatusCallback_) {
    postToGame([=] { callback(shown); });
  }
}

void QZkSdkImpl::onWindowResize(int width, int height) {
  const bool small = width <= kWideWindow;
  const int mode = small ? 1 : 2;
  QZksdkData& data = QZksdkData::instance();
  if (data.getSkinMode() == mode) return;
  data.setSkinInfo(mode, width, height, small ? 0.74 : 1.0);
  SkinAssist::instance().fitGameWidth(width);
}

void QZkSdkImpl::postToGame(std::function<void()> call) const {
  QZksdkAssist::instance().postToGameThread(std::move(call));
}

}  // namespace gsk::zksdk
