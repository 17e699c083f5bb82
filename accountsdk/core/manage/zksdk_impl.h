#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTranslator>

#include "accountsdk/core/net/reply_records.h"
#include "common/qt/net/network_response.h"
#include "common/qt/skin/full_loading_switch.h"
#include "gsk/zksdk.h"

namespace gsk {
class GamePadAssist;
}

namespace gsk::zksdk {

/** The logouts, by who asks for them. */
enum class LogoutType : int {
  /** The user center or the account web view: the cache goes, the game hears 0. */
  ByPlayer = 0,
  /** Outside a minor's play time after a notice: the game hears 0. */
  AfterNotice = 1,
  /** Outside a minor's play time without a notice: the game hears 1. */
  Silent = 2,
  /** ZkSdkLogOut: the cache goes, the game hears nothing. */
  ByGame = 3,
};

/** The library's Qt side: the start sequence, logins and logouts, the pages of the core UI and
 *  every result to the game. One per process, made on the plugin thread; everything here runs
 *  there but onUserCenterCallback. */
class QZkSdkImpl : public QObject {
  Q_OBJECT

 public:
  QZkSdkImpl();

  void setLogoutCallback(ZkSdkLogoutCallback callback) { logoutCallback_ = callback; }
  void setOverlayStatusCallback(ZkSdkOverlayStatusCallback callback) {
    overlayStatusCallback_ = callback;
  }
  void setPayCallback(ZkSdkPayCallback callback) { payCallback_ = callback; }

  /** Opens the stores where the user data and SDK data paths say, afresh after an exit. */
  void openStores();
  void requestAppConfig();
  int login(bool automatic, ZkSdkLoginCallback callback);
  /** Runs the login that waits for the start, if any: at its end, or when the start is ended. */
  void runPendingLogins();
  void postLoginResult(int code, const std::string& uid, const std::string& text);
  void logout(LogoutType type);
  void payEnd(int code);
  void queryPurchasedDLCList(ZkSdkDlcCallback callback, void* user);
  /** Answers each list still asked for with 1, as its request ends with the network. */
  void endDlcQueries();
  void showUserCenter(const QString& url, ZkSdkAccountCenterCallback callback, void* user);
  void showAccountCenterCallback(int code);
  void openCustomerService();
  void showFullLoading(bool show);
  void showProtocolView();
  void showNetworkError(int requestId, int error, const BasicStatus& envelope, QWidget* parent);
  void showLoginNetworkError(int requestId, int error, const BasicStatus& envelope);
  void onOverlayStatus(bool shown);
  void onWindowResize(int width, int height);

 signals:
  void initReady(bool success);

 private:
  void initSdk();
  void setup();
  void onAppConfig(QNetworkReply::NetworkError error, const AppConfig& config);
  void onServerTimer(QNetworkReply::NetworkError error, const ServerTime& time);
  bool onLoginAppConfig(const NetworkResponse& response);
  void storeAppConfig(AppConfig config);
  void onAntiAddictionLogout();
  static void onUserCenterCallback(int code);
  void onUserCenterResult(int code);
  void onSendMsgToNative(const QString& msgType, const QString& msgBody);
  void showErrorToast(int error, QString text, int kind, const BasicStatus& envelope,
                      QWidget* parent);
  void postToGame(std::function<void()> call) const;
  /** Ends a login of this callback without an account. */
  void answerLogin(ZkSdkLoginCallback callback, int code) const;

  QTranslator translator_;
  /** A login asked for while the start runs; at most one. */
  std::optional<std::function<void()>> pendingLogin_;
  ZkSdkLoginCallback loginCallback_ = nullptr;
  ZkSdkLogoutCallback logoutCallback_ = nullptr;
  ZkSdkAccountCenterCallback accountCenterCallback_ = nullptr;
  void* accountCenterUser_ = nullptr;
  FullLoadingSwitch fullLoading_;
  ZkSdkOverlayStatusCallback overlayStatusCallback_ = nullptr;
  ZkSdkPayCallback payCallback_ = nullptr;
  /** The DLC lists whose reply has not come, by number, with what answers each. */
  std::map<uint64_t, std::function<void(int, const QByteArray&)>> dlcQueries_;
  uint64_t lastDlcQuery_ = 0;
};

}  // namespace gsk::zksdk
