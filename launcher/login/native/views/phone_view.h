#pragma once

#include <optional>
#include <string>
#include <vector>

#include "launcher/login/native/consent_row.h"
#include "launcher/login/service/code_exchanges.h"
#include "launcher/login/service/config_exchanges.h"

namespace gsk::launcher {

class CNativeLoginDlg;

/** Login by a one-time code. Under another title it is the register view. */
class PhoneView {
 public:
  explicit PhoneView(CNativeLoginDlg& dialog);

  /** `type` says in the event how the player came here. */
  void enter(const char* type);
  void ShowRegisterView();
  void fetchCountries();
  ConsentRow& consent() { return consent_; }

 private:
  void setRegistering(bool registering);
  std::string eventId(const char* step) const;
  void leaveForAccountView(const char* eventId, const char* type);
  void openCountryMenu();

  void OnSendCodeClick();
  void sendCode(const PhoneNumber& phone, const std::optional<SolvedCaptcha>& captcha);
  void onCodeSent(const PhoneNumber& phone, const Outcome<OtpSendReply>& outcome);
  void countDown();
  void ResetSendCodeButton();

  void OnCodeLoginClick();
  void logIn(const CodeCredentials& credentials, const std::optional<SolvedCaptcha>& captcha);
  void onReply(const CodeCredentials& credentials, const Outcome<LoginReply>& outcome);

  CNativeLoginDlg& dialog_;
  ConsentRow consent_;
  QTimer* countdown_;
  int secondsLeft_ = 0;
  bool registering_ = false;
  std::vector<CountryEntry> countries_;
  std::string callingCode_ = "86";
  /** Of the last code that was sent; a refused second sending leaves it. */
  std::string captchaKey_;
};

}  // namespace gsk::launcher
