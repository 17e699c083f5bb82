#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "accountsdk/core/net/reply_records.h"

namespace gsk::zksdk {

/** Where the start of the account service stands. None: no start was asked for, or the last one
 *  has ended. Failed: the app configuration or the server time could not be had, and the next
 *  login asks again. NoOverlay: the overlay could not start, so every call is refused at once,
 *  and the next ZkSdkInit asks the overlay again. */
enum class InitStatus : int { None = 0, Starting = 1, Ready = 2, Failed = 3, NoOverlay = 4 };

/** Whether a start was taken that can serve a call, now or once it is complete. */
inline bool serves(InitStatus status) {
  return status != InitStatus::None && status != InitStatus::NoOverlay;
}
enum class LoginStatus : int { LoggedOut = 0, LoggingIn = 1, LoggedIn = 2 };

/** The payment status before the first payment and while one runs; otherwise the last end code. */
inline constexpr int kNoPayment = -1;
inline constexpr int kPaymentRunning = 2;

/** What the launcher handed in on the command line. */
struct LauncherValues {
  std::string token;
  std::string phone;
  std::string deviceToken;
  std::string nickname;
  std::string channel;
  std::string accountId;
};

/** The library's state that is not a reply of the account service. Texts are copied in and out
 *  under a lock, since the exports read them on the game's threads; the statuses are atomic. Any
 *  thread. */
class QZksdkData {
 public:
  static QZksdkData& instance();

  InitStatus getSdkInitStatus() const { return initStatus_; }
  void setSdkInitStatus(InitStatus status);
  LoginStatus getLoginStatus() const { return loginStatus_; }
  void setLoginStatus(LoginStatus status);
  int getPayStatus() const { return payStatus_; }
  void setPayStatus(int status) { payStatus_ = status; }
  int getServerType() const { return serverType_; }
  void setServerType(int type) { serverType_ = type; }
  void* getHostParam() const { return hostParam_; }
  void setHostParam(void* param) { hostParam_ = param; }
  int getLoginMethod() const { return loginMethod_; }
  void setLoginMethod(int method) { loginMethod_ = method; }
  int getLoginStep() const { return loginStep_; }
  void setLoginStep(int step) { loginStep_ = step; }
  int getPayChannel() const { return payChannel_; }
  void setPayChannel(int channel) { payChannel_ = channel; }
  bool isTapChannel() const { return tapTapBuild_; }

  std::string appCode() const { return text(&Texts::appCode); }
  void setAppCode(std::string code) { setText(&Texts::appCode, std::move(code)); }
  std::string getUserAccount() const { return text(&Texts::userAccount); }
  void setUserAccount(std::string account) { setText(&Texts::userAccount, std::move(account)); }
  std::string getUserDataPath() const { return text(&Texts::userDataPath); }
  void setUserDataPath(std::string path) { setText(&Texts::userDataPath, std::move(path)); }
  std::string getSdkDataPath() const { return text(&Texts::sdkDataPath); }
  /** Takes "sdk_data_path" of a JSON object; any other text changes nothing. */
  void setExtraConfig(std::string_view json);
  /** Remembered as a secret, so no log line shows it. */
  std::string getToken() const { return text(&Texts::token); }
  void setToken(std::string token);
  std::string getProductId() const { return text(&Texts::productId); }
  void setProductId(std::string id) { setText(&Texts::productId, std::move(id)); }
  std::string getPackageName() const { return text(&Texts::packageName); }
  std::string getTapTapClientId() const { return text(&Texts::tapTapClientId); }

  /** The account and account id in the login cache, as last read on the plugin thread, for the
   *  exports that may not touch the stores. */
  std::string cachedAccount() const { return text(&Texts::cachedAccount); }
  std::string cachedAccountId() const { return text(&Texts::cachedAccountId); }
  /** Reads them again. Plugin thread, after every change of the login cache. */
  void mirrorLoginCache();

  LauncherValues launcherValues() const;
  void setLauncherValues(LauncherValues values);
  /** Forgets the launcher's token and phone once a login has used them. */
  void clearLauncherLogin();

  /** The login's result: its code and the grant code. */
  std::pair<int, std::string> getLoginResult() const;
  void setLoginResultCode(int code);
  void setGrantCode(std::string code);

  /** The device token of an account id; empty when absent. */
  std::string getExtraValue(const std::string& accountId) const;
  void setExtraValue(const std::string& accountId, std::string deviceToken);

  /** The skin: 1 up to a game window 1920 pixels wide, with the scale 0.74; 2 above, at 1. */
  int getSkinMode() const { return skinMode_; }
  double getScaleFactor() const;
  void setSkinInfo(int mode, int width, int height, double scale);

  // The replies that the flows need again. Copies, under the lock.
  AppConfig getAppConfig() const { return record(&Records::appConfig); }
  void setAppConfig(AppConfig config) { setRecord(&Records::appConfig, std::move(config)); }
  ServerTime getServerTime() const { return record(&Records::serverTime); }
  void setServerTime(ServerTime time) { setRecord(&Records::serverTime, std::move(time)); }
  UserBasicInfo getUserBasicInfo() const { return record(&Records::userBasicInfo); }
  void setUserBasicInfo(UserBasicInfo info);
  GrantInfo getGrantInfo() const { return record(&Records::grantInfo); }
  void setGrantInfo(GrantInfo info) { setRecord(&Records::grantInfo, std::move(info)); }
  LoginInfo getLoginInfo() const { return record(&Records::loginInfo); }
  void setLoginInfo(LoginInfo info) { setRecord(&Records::loginInfo, std::move(info)); }
  QueryPaymentConfigInfo getPaymentConfigInfo() const { return record(&Records::paymentConfig); }
  void setPaymentConfigInfo(QueryPaymentConfigInfo info) {
    setRecord(&Records::paymentConfig, std::move(info));
  }
  OrderCreateAppProductInfo getOrderCreateInfo() const { return record(&Records::orderCreate); }
  void setOrderCreateInfo(OrderCreateAppProductInfo info) {
    setRecord(&Records::orderCreate, std::move(info));
  }

  /** Reads the signed configuration beside the library. Once, from ZkSdkInitLibrary. */
  void ParseConfig();

  /** The start of every login: forgets what the previous one learnt. */
  void clearUserData();
  /** Forgets the app code and the start's state. */
  void clearAppData();
  /** When the overlay ends: the app and the login data, and the statuses, start afresh. */
  void reset();
  /** The same when a new start was asked for before the end ran: its app code stays, and the
   *  library is starting, with nothing of the ended start's replies. */
  void resetForNextStart();

 private:
  struct Texts {
    std::string appCode;
    std::string userAccount;
    std::string userDataPath;
    std::string sdkDataPath;
    std::string token;
    std::string productId;
    std::string packageName = "pc.official";
    std::string tapTapClientId;
    std::string grantCode;
    std::string cachedAccount;
    std::string cachedAccountId;
  };

  struct Records {
    AppConfig appConfig;
    ServerTime serverTime;
    UserBasicInfo userBasicInfo;
    GrantInfo grantInfo;
    LoginInfo loginInfo;
    QueryPaymentConfigInfo paymentConfig;
    OrderCreateAppProductInfo orderCreate;
  };

  template <class Record>
  Record record(Record Records::*field) const {
    const std::lock_guard lock(mutex_);
    return records_.*field;
  }
  template <class Record>
  void setRecord(Record Records::*field, Record value) {
    const std::lock_guard lock(mutex_);
    records_.*field = std::move(value);
  }

  /** The app configuration and the server time. */
  void clearStartReplies();
  std::string text(std::string Texts::*field) const;
  void setText(std::string Texts::*field, std::string value);

  mutable std::mutex mutex_;
  Texts texts_;
  Records records_;
  LauncherValues launcher_;
  std::map<std::string, std::string> deviceTokens_;
  int loginResultCode_ = -1;
  int windowWidth_ = 2560;
  int windowHeight_ = 1440;
  double scaleFactor_ = 1.0;

  std::atomic<InitStatus> initStatus_ = InitStatus::None;
  std::atomic<LoginStatus> loginStatus_ = LoginStatus::LoggedOut;
  std::atomic<int> payStatus_ = kNoPayment;
  std::atomic<int> serverType_ = 0;
  std::atomic<void*> hostParam_ = nullptr;
  std::atomic<int> loginMethod_ = -1;
  std::atomic<int> loginStep_ = -1;
  std::atomic<int> payChannel_ = -1;
  std::atomic<bool> tapTapBuild_ = false;
  std::atomic<int> skinMode_ = 2;
};

}  // namespace gsk::zksdk
