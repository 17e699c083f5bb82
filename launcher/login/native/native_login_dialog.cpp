#include "launcher/login/native/native_login_dialog.h"

#include "launcher/accounts/account_db.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/login/login_result.h"
#include "launcher/login/service/config_exchanges.h"
#include "launcher/web/welcome_dialog.h"

namespace gsk::launcher {
namespace {

struct CloseButton {
  const char* name;
  const char* type;
};

constexpr CloseButton kCloseButtons[] = {{"sjlogin_close_btn", "1"},
                                         {"zmlogin_close_btn", "2"},
                                         {"qrlogin_close_btn", "3"},
                                         {"bind_close_btn", "4"},
                                         {"history_close_btn", "6"}};

}  // namespace

CNativeLoginDlg::CNativeLoginDlg(LoginContext context, Start start)
    : LoginFrame(std::move(context)), start_(start), result_(CancelledLoginResult()) {
  for (const CloseButton& button : kCloseButtons) {
    onClick(button.name, [this, type = button.type] {
      reportSinceOpen("login.close.click", type);
      finish();
    });
  }
}

void CNativeLoginDlg::InitWindow() {
  if (!historyView_.showNewestAccount()) {
    phoneView_.enter("1");
  } else if (start_ == Start::BindPhone) {
    bindPhoneView_.enter(LoginView::History, "1");
  } else {
    enterView(LoginView::History, "1");
  }
  fetchAgreementConfig();
  phoneView_.fetchCountries();
}

void CNativeLoginDlg::fetchAgreementConfig() {
  fetch(AgreementConfigThread(context()), [this](const Outcome<AgreementConfigReply>& outcome) {
    if (!outcome.accepted()) return ShowToast("网络错误，请重试!");
    accountView_.consent().show(outcome.reply.cooperation);
    phoneView_.consent().show(outcome.reply.cooperation);
  });
}

void CNativeLoginDlg::FinishLogin(AccountRecord account, std::string result) {
  // Nothing that is still under way may start a second ending inside this one.
  cancelSubmissions();
  qrView_.stop();
  hide();

  PlaceAvatar(account, context().cacheFolder());
  CAccountDb::GetInstance().SaveAccount(account);
  account_ = account;
  result_ = std::move(result);
  if (finished()) return;

  const JsonValue greeted = JsonObject({{"uid", account.uid}, {"type", "2"}});
  CWelcomeDlg welcome(account.uid, account.game_open_id);
  ReportEvent("welcome.window.show", context().times().withCost(greeted));
  if (welcome.DoModal(owner()) == CWelcomeDlg::Answer::Stay) return finish();
  ReportEvent("welcome.account.click", context().times().withCost(greeted));
  offerAnotherAccount();
}

void CNativeLoginDlg::offerAnotherAccount() {
  result_ = CancelledLoginResult();
  account_.reset();
  if (finished()) return;
  if (historyView_.showNewestAccount()) {
    enterView(LoginView::History, "2");
  } else {
    phoneView_.enter("5");
  }
  show();
  QWidget::activateWindow();
}

}  // namespace gsk::launcher
