#include "launcher/login/native/views/history_view.h"

#include <QLabel>

#include "launcher/accounts/account_db.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/login/cache/auto_login_request.h"
#include "launcher/login/login_result.h"
#include "launcher/login/native/menus.h"
#include "launcher/login/native/native_login_dialog.h"

namespace gsk::launcher {
namespace {

constexpr QPoint kMenuAt(50, 202);
/** Long enough for the clicks that queued up behind the blocking login to be thrown away. */
constexpr std::chrono::milliseconds kDeafTime(200);

}  // namespace

using namespace reply_code;

HistoryView::HistoryView(CNativeLoginDlg& dialog) : dialog_(dialog) {
  dialog_.onSubmit("btn_cache_login", [this] { LoginWithCachedAccount(); });
  dialog_.onClick("cache_arrow_expand_btn", [this] { openMenu(); });
  dialog_.onClick("btn_change_user", [this] {
    dialog_.report(LoginView::History, "cache_history.switch_account.click");
    dialog_.phoneView().enter("3");
  });
}

bool HistoryView::showNewestAccount() {
  const auto accounts = CAccountDb::GetInstance().GetAllAccounts();
  ShowCachedAccount(accounts.empty() ? AccountRecord() : accounts.front());
  return !accounts.empty();
}

void HistoryView::ShowCachedAccount(const AccountRecord& account) {
  current_ = account;
  dialog_.control<QLabel>("user_face")->setPixmap(HeadImage(account));
  dialog_.control<QLabel>("user_name")->setText(QString::fromStdString(account.uname));
  dialog_.control<QLabel>("user_time")
      ->setText(account.login_timestamp < 1 ? "上次登录：无"
                                            : LastLoginText(account.login_timestamp));
}

void HistoryView::openMenu() {
  auto* menu = new CCacheUserMenuDlg(
      dialog_, CAccountDb::GetInstance().GetAllAccounts(),
      [this](const AccountRecord& account) { ShowCachedAccount(account); },
      [this](const AccountRecord& account) { confirmDeletion(account); });
  menu->popUp(kMenuAt);
}

void HistoryView::confirmDeletion(const AccountRecord& account) {
  const auto answer = dialog_.ask(
      {.text = "是否确认删除该账号的登录记录？", .captions = {"取消", "确认"}, .defaultIndex = 1});
  if (answer == 1) DeleteCachedAccount(account.access_key);
}

void HistoryView::DeleteCachedAccount(const std::string& accessKey) {
  CAccountDb& database = CAccountDb::GetInstance();
  for (const AccountRecord& account : database.GetAllAccounts()) {
    if (account.access_key != accessKey) continue;
    if (database.DeleteAccount(account.uid, account.game_open_id)) {
      const auto ids = JsonObject({{"uid", account.uid}, {"game_open_id", account.game_open_id}});
      ReportEvent("delete_account.delete.api", dialog_.context().times().withCosts(ids));
    }
    ReportEvent("cache_history.comform_delete.click",
                JsonObject({{"uid", account.uid}, {"gameopenid", account.game_open_id}}));
  }
  if (!showNewestAccount()) dialog_.phoneView().enter("4");
}

void HistoryView::LoginWithCachedAccount() {
  dialog_.report(LoginView::History, "cache_history.login.click");
  if (current_.access_key.empty()) return;

  QWidget* button = dialog_.control("btn_cache_login");
  dialog_.setFocus();
  button->setEnabled(false);
  button->repaint();
  CAutoLoginRequest request(dialog_.context(), current_.access_key, kPlatformCachedAccount,
                            "cache_history");
  const bool loggedIn = request.Run();
  QTimer::singleShot(kDeafTime, button, [button] { button->setEnabled(true); });
  if (loggedIn) return completeLogin(request);

  JsonValue failure = JsonObject({{"code", request.GetResult().code}, {"result", false}});
  if (const JsonValue shown = refuseLogin(request); !shown.isNull()) failure["error_msg"] = shown;
  reportResult(failure);
}

void HistoryView::completeLogin(const CAutoLoginRequest& request) {
  const std::string alert = request.GetLimitAlertMessage();
  if (!alert.empty()) dialog_.ShowNoticeBox(alert);

  AccountRecord account = request.GetAccount();
  account.login_way = LoginWay::CachedToken;
  reportResult(JsonObject({{"result", true},
                           {"uid", account.uid},
                           {"gameopenid", account.game_open_id},
                           {"msg", alert},
                           {"code", kOk}}));
  dialog_.FinishLogin(account, request.GetResultJson());
}

JsonValue HistoryView::refuseLogin(const CAutoLoginRequest& request) {
  const AutoLoginReply& reply = request.GetResult();
  if (isPlayLimit(reply.code)) {
    dialog_.showPlayLimit(request.GetErrorMessage());
    return request.GetErrorMessage();
  }
  switch (reply.code) {
    case kAccountClosing:
      dialog_.showAccountClosing(current_.uid, current_.game_open_id);
      return kAccountClosingText;
    case kBindPhone:
      dialog_.bindPhoneView().enter(LoginView::History, "1");
      return {};
    case kTokenExpired:
      dialog_.ShowToast(kTokenExpiredText);
      DeleteCachedAccount(current_.access_key);
      return {};
    case kConfirmDevice:
      dialog_.ShowDeviceLoginNotice("cachelogin", reply.message);
      return reply.message;
    default:
      if (request.GetLimitAlertMessage().empty()) {
        dialog_.ShowToast(request.complaint());
      } else {
        dialog_.ShowNoticeBox(request.complaint());
      }
      return request.complaint();
  }
}

void HistoryView::reportResult(const JsonValue& properties) const {
  ReportEvent("cache_history.result.api", dialog_.times(LoginView::History).withCosts(properties));
}

}  // namespace gsk::launcher
