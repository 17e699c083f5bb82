#pragma once

#include <string>

#include <QObject>

#include "accountsdk/windows/login_assist.h"
#include "common/qt/net/network_response.h"

namespace gsk::zksdk {

struct UserBasicInfo;

/** The login without windows: the launcher's or the cached token, the account's basic
 *  information, the purchase of a paid app, the grant and the start of play. Where the player
 *  would have to be asked, it fails. Every login ends exactly once; a reply of one that has ended
 *  is passed over. Plugin thread. */
class LoginImpl : public QObject {
 public:
  int login(bool automatic);
  void callLoginStep(LoginStep step);
  void cancel();
  void restart();
  bool running() const { return running_; }

 private:
  /** Runs `handle` for a reply of this login only. */
  template <class Handler>
  NetworkCallback forThisLogin(Handler handle);

  void tokenStep();
  void basicInfoStep();
  void onUserBasicInfo(const NetworkResponse& response);
  void paidAppStep();
  void onAppOrder(const NetworkResponse& response);
  void grantStep();
  void onUserGranInfo(const NetworkResponse& response);
  void sessionStartStep();
  void endStep();
  /** Ends the login with the failure code, and a log line that says why. */
  void fail(std::string_view reason);
  /** A refusal that only a window could resolve. */
  std::string_view windowNeeded(const UserBasicInfo& info) const;
  void dropCachedAccount();
  /** The device token of the account now logging in, taken into the data singleton from the login
   *  cache where an earlier run left it. */
  std::string getDeviceToken() const;

  bool running_ = false;
  bool automatic_ = false;
  /** Tells the replies of this login from those of earlier ones. */
  int generation_ = 0;
};

}  // namespace gsk::zksdk
