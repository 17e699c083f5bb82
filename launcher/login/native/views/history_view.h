#pragma once

#include <string>

#include "launcher/accounts/account_record.h"
#include "launcher/core/json.h"

namespace gsk::launcher {

class CAutoLoginRequest;
class CNativeLoginDlg;

/** Login with an account that this machine remembers. */
class HistoryView {
 public:
  explicit HistoryView(CNativeLoginDlg& dialog);

  /** False if there is none. It does not select the view. */
  bool showNewestAccount();

 private:
  void ShowCachedAccount(const AccountRecord& account);
  void openMenu();
  void confirmDeletion(const AccountRecord& account);
  void DeleteCachedAccount(const std::string& accessKey);

  void LoginWithCachedAccount();
  void completeLogin(const CAutoLoginRequest& request);
  /** Returns the text that the player saw, for the event; null if it has none. */
  JsonValue refuseLogin(const CAutoLoginRequest& request);
  void reportResult(const JsonValue& properties) const;

  CNativeLoginDlg& dialog_;
  AccountRecord current_;
};

}  // namespace gsk::launcher
