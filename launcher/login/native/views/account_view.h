#pragma once

#include <optional>
#include <string>

#include "launcher/login/native/consent_row.h"
#include "launcher/login/service/password_exchanges.h"

namespace gsk::launcher {

class CNativeLoginDlg;

/** Login by account and password. */
class AccountView {
 public:
  explicit AccountView(CNativeLoginDlg& dialog);

  ConsentRow& consent() { return consent_; }

 private:
  void report(const char* eventId, const char* type = nullptr) const;
  void togglePassword();
  void onLoginClick();
  void onKey(const std::string& account, const Outcome<RsaKeyReply>& key);
  void logIn(const PasswordCredentials& credentials, const std::optional<SolvedCaptcha>& captcha);
  void onReply(const PasswordCredentials& credentials, const Outcome<LoginReply>& outcome);

  CNativeLoginDlg& dialog_;
  ConsentRow consent_;
};

}  // namespace gsk::launcher
