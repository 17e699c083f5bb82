#include "launcher/login/native/views/account_view.h"

#include <QLineEdit>

#include "common/base/external_link.h"
#include "common/base/log.h"
#include "launcher/core/net/http_client.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/util/digests.h"
#include "launcher/login/login_result.h"
#include "launcher/login/native/captcha_round.h"
#include "launcher/login/native/native_login_dialog.h"

namespace gsk::launcher {
namespace {

constexpr char kResultEvent[] = "account_login.result.api";
constexpr char kFailureText[] = "网络错误，请重试!";

}  // namespace

AccountView::AccountView(CNativeLoginDlg& dialog)
    : dialog_(dialog), consent_(dialog, ConsentRow::Place::Account) {
  dialog_.onSubmit("btn_zm_login", [this] { onLoginClick(); }, {"editAccount", "editPwd"});
  dialog_.onClick("btn_eye", [this] { togglePassword(); });
  dialog_.onClick("btn_zm_back", [this] {
    report("account_login.to_qr.click", "4");
    dialog_.qrView().ShowQrView(LoginView::Account);
  });
  dialog_.onClick("btn_to_sj", [this] {
    report("account_login.to_phone.click", "2");
    dialog_.clearFields({"editPhone", "editCode"});
    dialog_.phoneView().enter("2");
  });
  dialog_.onClick("btn_register", [this] {
    report("account_login.register_link.click");
    dialog_.phoneView().ShowRegisterView();
  });
  dialog_.onClick("btn_forget", [this] {
    report("account_login.forget_pwd.click");
    openExternalLink(ServiceUrl(kAccountSecurityHost, "/resetpwd"));
  });
}

void AccountView::report(const char* eventId, const char* type) const {
  dialog_.report(LoginView::Account, eventId, type);
}

void AccountView::togglePassword() {
  auto* password = dialog_.control<QLineEdit>("editPwd");
  const bool reveal = password->echoMode() == QLineEdit::Password;
  password->setEchoMode(reveal ? QLineEdit::Normal : QLineEdit::Password);
  dialog_.setLook("btn_eye", reveal ? "NativeLogin_ZMLogin_Eye_Offline_Btn"
                                    : "NativeLogin_ZMLogin_Eye_line_Btn");
}

void AccountView::onLoginClick() {
  const auto reportClick = [this](const char* type) {
    report("account_login.account_login.click", type);
  };
  std::string account = dialog_.textOf("editAccount");
  if (account.empty()) {
    dialog_.ShowToast("请输入账号");
    return reportClick("1");
  }
  if (dialog_.textOf("editPwd").empty()) {
    dialog_.ShowToast("请输入密码");
    return reportClick("2");
  }
  if (!consent_.obtain(reportClick)) return;

  account.erase(account.find_last_not_of(' ') + 1);
  dialog_.submit(RsaKeyThread(dialog_.context()),
                 [this, account](const auto& key) { onKey(account, key); });
}

void AccountView::onKey(const std::string& account, const Outcome<RsaKeyReply>& key) {
  if (!key.accepted()) return dialog_.ShowToast(kFailureText);
  const auto password =
      RsaEncryptBase64(key.reply.rsa_key, key.reply.hash + dialog_.textOf("editPwd"));
  if (!password) return LOG_WARN("the service's key does not encipher what the player typed");
  logIn({account, *password}, std::nullopt);
}

void AccountView::logIn(const PasswordCredentials& credentials,
                        const std::optional<SolvedCaptcha>& captcha) {
  dialog_.submit(PasswordLoginThread(dialog_.context(), credentials, captcha),
                 [this, credentials](const auto& outcome) { onReply(credentials, outcome); });
}

void AccountView::onReply(const PasswordCredentials& credentials,
                          const Outcome<LoginReply>& outcome) {
  if (!outcome.accepted()) {
    const auto failure = JsonObject({{"result", false}, {"error_msg", DescribeFailure(outcome)}});
    ReportEvent(kResultEvent, dialog_.times(LoginView::Account).withCosts(failure));
    return dialog_.ShowToast(kFailureText);
  }
  LoginAttempt attempt{&kPasswordRoute, outcome.reply, kPlatformPassword, kResultEvent};
  if (outcome.reply.code == reply_code::kPasswordCaptcha) {
    attempt.startCaptcha = [this, credentials] {
      StartCaptchaRound(dialog_, CaptchaPurpose::PasswordLogin,
                        [this, credentials](const auto& solved) { logIn(credentials, solved); });
    };
  }
  dialog_.OnLoginReply(attempt);
}

}  // namespace gsk::launcher
