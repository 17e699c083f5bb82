#pragma once

#include <optional>
#include <string>

#include "launcher/login/native/login_route.h"
#include "launcher/login/service/real_name_exchanges.h"

namespace gsk::launcher {

class CNativeLoginDlg;

/** Holds a login back until the player has given a real name and identity number. */
class RealNameView {
 public:
  explicit RealNameView(CNativeLoginDlg& dialog);

  void enter(const LoginAttempt& held);

 private:
  void onStatus(const Outcome<RealNameQueryReply>& outcome);
  void onSubmitClick();
  void submit(const std::optional<CaptchaPageResult>& captcha);
  void reportSubmission(const Outcome<RealNameSubmitReply>& outcome) const;
  void onVerdict(const RealNameSubmitReply& reply);
  void contactCustomerService();
  void confirmLeaving();
  void leave();

  CNativeLoginDlg& dialog_;
  LoginAttempt held_;
  /** Empty while there is none. */
  std::string helpPage_;
};

}  // namespace gsk::launcher
