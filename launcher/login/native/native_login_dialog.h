#pragma once

#include <optional>
#include <string>

#include "launcher/login/native/login_route.h"
#include "launcher/login/native/views/account_view.h"
#include "launcher/login/native/views/bind_phone_view.h"
#include "launcher/login/native/views/history_view.h"
#include "launcher/login/native/views/phone_view.h"
#include "launcher/login/native/views/qr_view.h"
#include "launcher/login/native/views/real_name_view.h"

namespace gsk::launcher {

/** The launcher's own login window. Its views gather what the player enters and ask the service;
 *  this class takes a login from the service's answer to its end. */
class CNativeLoginDlg : public LoginFrame {
 public:
  /** BindPhone: the newest cached account was turned away for lack of a phone number. */
  enum class Start { Usual, BindPhone };

  CNativeLoginDlg(LoginContext context, Start start);

  const std::string& GetResultJson() const { return result_; }
  /** None unless the player has logged in. */
  const std::optional<AccountRecord>& GetLoginAccount() const { return account_; }

  // For the views.

  QrView& qrView() { return qrView_; }
  PhoneView& phoneView() { return phoneView_; }
  BindPhoneView& bindPhoneView() { return bindPhoneView_; }

  void OnLoginReply(const LoginAttempt& attempt);
  void CompleteRealNameLogin(const LoginAttempt& attempt);
  /** Saves the account and greets it. The window then ends, or comes back for another account. */
  void FinishLogin(AccountRecord account, std::string result);

  void showPlayLimit(const std::string& text);
  void showAccountClosing(int64_t uid, const std::string& gameOpenId);
  void ShowDeviceLoginNotice(const char* type, const std::string& message);

 private:
  void InitWindow() override;
  void fetchAgreementConfig();
  void offerAnotherAccount();

  void completeLogin(const LoginAttempt& attempt);
  void refuseLogin(const LoginAttempt& attempt);
  void reportResult(const LoginAttempt& attempt, bool result, JsonValue properties);
  AccountRecord accountOf(const LoginAttempt& attempt) const;

  const Start start_;
  std::string result_;
  std::optional<AccountRecord> account_;

  QrView qrView_{*this};
  AccountView accountView_{*this};
  PhoneView phoneView_{*this};
  HistoryView historyView_{*this};
  RealNameView realNameView_{*this};
  BindPhoneView bindPhoneView_{*this};
};

}  // namespace gsk::launcher
