#include "accountsdk/windows/login_impl.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QJsonObject>

#include "accountsdk/core/manage/anti_addiction.h"
#include "accountsdk/core/manage/sdk_event_log.h"
#include "accountsdk/core/manage/zksdk_assist.h"
#include "accountsdk/core/manage/zksdk_data.h"
#include "accountsdk/core/net/net_work_assist.h"
#include "accountsdk/windows/enter_game.h"
#include "common/account/device_identity.h"
#include "common/account/mmkv_util.h"
#include "common/base/log.h"

namespace gsk::zksdk {
namespace {

// How the login was started, as telemetry names it.
constexpr int kCachedLogin = 3;
constexpr int kForcedAutoLogin = 6;

constexpr int kLoginFailed = ZKSDK_LOGIN_FAILED;

constexpr const char* kAccountKeys[] = {"user_account", "user_token", "ostrane_id", "login_status",
                                        "authorize_status"};

MmkvUtil& stores() {
  return MmkvUtil::instance();
}

StringMap accountQuery() {
  const QZksdkData& data = QZksdkData::instance();
  return {{"appCode", QString::fromStdString(data.appCode())},
          {"token", QString::fromStdString(data.getToken())}};
}

template <class Record>
Record parsed(Record (*parse)(const QByteArray&), const NetworkResponse& response) {
  Record record = parse(response.bytearray);
  record.error = response.error;
  record.httpCode = response.httpCode;
  return record;
}

int64_t nowSeconds() {
  return QDateTime::currentSecsSinceEpoch();
}

}  // namespace

template <class Handler>
NetworkCallback LoginImpl::forThisLogin(Handler handle) {
  return [this, generation = generation_, handle](const NetworkResponse& response) {
    if (running_ && generation == generation_) (this->*handle)(response);
    return true;
  };
}

int LoginImpl::login(bool automatic) {
  QZksdkData& data = QZksdkData::instance();
  if (data.getSdkInitStatus() != InitStatus::Ready) {
    callLoginStep(LoginStep::End);
    LOG_ERROR("init is not success");
    return 1;
  }
  if (data.getLoginStatus() == LoginStatus::LoggingIn) {
    LOG_WARN("Logging in");
    return 2;
  }
  if (data.getLoginStatus() == LoginStatus::LoggedIn) AntiAddiction::instance().Stop();
  data.clearUserData();
  data.setLoginStatus(LoginStatus::LoggingIn);
  SdkEventLog::instance().unsetGlobalProperty("ostrane_id");
  SdkEventLog::instance().unsetGlobalProperty("open_id");
  QZksdkAssist::instance().setLoginFlag(0);

  automatic_ = automatic;
  running_ = true;
  ++generation_;
  callLoginStep(LoginStep::Token);
  return 0;
}

void LoginImpl::restart() {
  if (!running_) return;
  QZksdkData::instance().setLoginStatus(LoginStatus::LoggingIn);
  ++generation_;
  callLoginStep(LoginStep::Token);
}

void LoginImpl::cancel() {
  if (running_) fail("a logout ended the login");
}

void LoginImpl::callLoginStep(LoginStep step) {
  QZksdkData::instance().setLoginStep(static_cast<int>(step));
  switch (step) {
    case LoginStep::Token:
      return tokenStep();
    case LoginStep::BasicInfo:
      return basicInfoStep();
    case LoginStep::PaidApp:
      return paidAppStep();
    case LoginStep::Grant:
      return grantStep();
    case LoginStep::SessionStart:
      return sessionStartStep();
    case LoginStep::End:
      return endStep();
  }
}

void LoginImpl::tokenStep() {
  QZksdkData& data = QZksdkData::instance();
  const LauncherValues launcher = data.launcherValues();
  std::string account = stores().getString(kLoginCache, "user_account");
  std::string token = stores().getString(kLoginCache, "user_token");
  // A manual login takes the cached account only while its session is open; an automatic one
  // takes it whenever it is there.
  bool usable = !account.empty() && !token.empty() &&
                (automatic_ || stores().getBool(kLoginCache, "login_status"));
  if (!launcher.phone.empty() && !launcher.token.empty()) {
    account = launcher.phone;
    token = launcher.token;
    stores().setString(kLoginCache, "user_account", account);
    stores().setString(kLoginCache, "user_token", token);
    usable = true;
  }
  if (!launcher.deviceToken.empty() && !launcher.accountId.empty()) {
    stores().setString(kLoginCache, launcher.accountId, launcher.deviceToken);
    data.setExtraValue(launcher.accountId, launcher.deviceToken);
  }
  data.clearLauncherLogin();
  data.mirrorLoginCache();

  if (!usable) return fail("no token to log in with, and no login window to ask for one");
  data.setLoginMethod(automatic_ ? kForcedAutoLogin : kCachedLogin);
  data.setUserAccount(account);
  data.setToken(token);
  callLoginStep(LoginStep::BasicInfo);
}

void LoginImpl::basicInfoStep() {
  SdkEventLog::instance().logRequestStart(api::kUserBasicInfo, false);
  NetWorkAssist::instance().requestGet(api::kUserBasicInfo, accountQuery(), {},
                                       forThisLogin(&LoginImpl::onUserBasicInfo));
}

void LoginImpl::dropCachedAccount() {
  for (const char* name : kAccountKeys) stores().removeValue(kLoginCache, name);
  QZksdkData::instance().mirrorLoginCache();
}

void LoginImpl::onUserBasicInfo(const NetworkResponse& response) {
  const UserBasicInfo info = parsed(&parseUserBasicInfo, response);
  SdkEventLog::instance().logRequestEnd(api::kUserBasicInfo, info);
  QZksdkData& data = QZksdkData::instance();
  if (info.status == BasicStatus::kTokenInvalid) {
    dropCachedAccount();
    return fail("the account service no longer knows the token");
  }
  if (info.error != 0 || info.status != BasicStatus::kSuccess) {
    return fail("the basic information did not arrive");
  }
  data.setUserBasicInfo(info);
  // The account as the player or the launcher gave it; the service shows the phone masked.
  stores().setString(kLoginCache, "user_account", data.getUserAccount());
  stores().setString(kLoginCache, "user_token", data.getToken());
  stores().setString(kLoginCache, "ostrane_id", info.zkId.toStdString());
  stores().removeValue(kLoginCache, "login_status");
  stores().removeValue(kLoginCache, "authorize_status");
  data.mirrorLoginCache();
  getDeviceToken();
  SdkEventLog::instance().setGlobalProperties({{"ostrane_id", info.zkId.toStdString()}});

  if (const std::string_view reason = windowNeeded(info); !reason.empty()) return fail(reason);
  callLoginStep(LoginStep::PaidApp);
}

std::string LoginImpl::getDeviceToken() const {
  QZksdkData& data = QZksdkData::instance();
  const std::string account = data.getUserBasicInfo().zkId.toStdString();
  if (account.empty()) return "";
  std::string token = data.getExtraValue(account);
  if (token.empty()) {
    token = stores().getString(kLoginCache, account);
    if (!token.empty()) data.setExtraValue(account, token);
  }
  return token;
}

std::string_view LoginImpl::windowNeeded(const UserBasicInfo& info) const {
  const AppConfig config = QZksdkData::instance().getAppConfig();
  if (info.banEndTs > nowSeconds()) return "the account is banned";
  if (info.delete_request_ts > 0) return "the account is to be deleted";
  if (!info.isLatestUserAgreement) return "the account has not agreed to the latest agreement";
  if (config.enableAuthenticate && info.identityNum.isEmpty()) {
    return "the account has no real name";
  }
  return {};
}

void LoginImpl::paidAppStep() {
  if (!QZksdkData::instance().getAppConfig().enablePaidApp) return callLoginStep(LoginStep::Grant);
  SdkEventLog::instance().logRequestStart(api::kAppOrder, false);
  NetWorkAssist::instance().requestGet(api::kAppOrder, accountQuery(), {},
                                       forThisLogin(&LoginImpl::onAppOrder));
}

void LoginImpl::onAppOrder(const NetworkResponse& response) {
  const AppOrderInfo order = parsed(&parseAppOrderInfo, response);
  SdkEventLog::instance().logRequestEnd(api::kAppOrder, order);
  if (order.error != 0 || order.status != BasicStatus::kSuccess) {
    return fail("the purchase of the app could not be checked");
  }
  if (!order.paidApp) return fail("the app is not paid for, and no payment window exists");
  callLoginStep(LoginStep::Grant);
}

void LoginImpl::grantStep() {
  const QZksdkData& data = QZksdkData::instance();
  SdkEventLog::instance().logRequestStart(api::kGrant, false);
  NetWorkAssist::instance().postJson(
      api::kGrant,
      QJsonObject{{"appCode", QString::fromStdString(data.appCode())},
                  {"token", QString::fromStdString(data.getToken())}},
      forThisLogin(&LoginImpl::onUserGranInfo));
}

void LoginImpl::onUserGranInfo(const NetworkResponse& response) {
  const GrantInfo grant = parsed(&parseGrantInfo, response);
  SdkEventLog::instance().logRequestEnd(api::kGrant, grant);
  QZksdkData& data = QZksdkData::instance();
  if (grant.error != 0 || grant.status != BasicStatus::kSuccess) {
    stores().removeValue(kLoginCache, "authorize_status");
    return fail("the grant was refused");
  }
  data.setGrantInfo(grant);
  data.setGrantCode(grant.code.toStdString());
  stores().setUInt32(kLoginCache, "authorize_status", static_cast<uint32_t>(grant.ts));
  stores().setString(kLoginCache, "Machine_guid", DeviceIdentity::instance().getDeviceId());
  SdkEventLog::instance().setGlobalProperties({{"open_id", grant.uid.toStdString()}});
  callLoginStep(LoginStep::SessionStart);
}

void LoginImpl::sessionStartStep() {
  QZksdkData& data = QZksdkData::instance();
  if (data.getUserBasicInfo().isMinor) AntiAddiction::instance().Start();
  data.setLoginResultCode(ZKSDK_LOGIN_OK);
  stores().setBool(kLoginCache, "login_status", true);
  showEnterGameToast(data.getUserBasicInfo().phone);
  callLoginStep(LoginStep::End);
}

void LoginImpl::fail(std::string_view reason) {
  LOG_ERROR("login failed: {}", reason);
  QZksdkData::instance().setLoginResultCode(kLoginFailed);
  callLoginStep(LoginStep::End);
}

void LoginImpl::endStep() {
  QZksdkData& data = QZksdkData::instance();
  const auto [code, grantCode] = data.getLoginResult();
  const bool success = code == ZKSDK_LOGIN_OK;
  const int reported = success ? ZKSDK_LOGIN_OK : code == -1 ? kLoginFailed : code;
  const std::string uid = success ? data.getGrantInfo().uid.toStdString() : "";
  running_ = false;
  ++generation_;

  data.setLoginStatus(success ? LoginStatus::LoggedIn : LoginStatus::LoggedOut);
  if (success) stores().setBool(kLoginCache, "login_status", true);
  QZksdkAssist::instance().onLoginResult(reported, uid, success ? grantCode : "");

  const int method = data.getLoginMethod();
  if (automatic_) {
    SdkEventLog::instance().logLoginEvent(
        method, "c_ForceAutoLogin_end",
        {{"login_model", SdkEventLog::loginModel(method)}, {"c_code", reported}});
  } else {
    SdkEventLog::instance().logEvent(
        "zk_c_login_end", {{"data_source", "client"}, {"zk_c_code", std::to_string(reported)}});
  }
  QZksdkAssist::instance().setLoginFlag(1);
  QZksdkAssist::instance().stopRunMainWnd();
}

}  // namespace gsk::zksdk
