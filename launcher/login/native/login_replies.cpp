// What the login window does with the service's answer to a login.

#include <fmt/core.h>

#include "common/base/external_link.h"
#include "launcher/core/net/http_client.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/login/login_result.h"
#include "launcher/login/native/native_login_dialog.h"
#include "launcher/login/refusal_notices.h"

namespace gsk::launcher {
namespace {

// The events of the QR login differ from the others' in how they give a reason.
bool isQr(const LoginAttempt& attempt) {
  return attempt.route->way == LoginWay::QrCode;
}

}  // namespace

using namespace reply_code;

std::string DescribeFailure(const Transcript& failed) {
  if (failed.ending == Ending::Rejected) return "value cannot parse:" + failed.body;
  const std::string notSent = "http send failed: " + failed.url;
  return failed.ending == Ending::NotSent ? notSent
                                          : fmt::format("http code:{}, {}", failed.status, notSent);
}

void CNativeLoginDlg::OnLoginReply(const LoginAttempt& attempt) {
  const LoginReply& reply = attempt.reply;
  if (reply.code != kOk) {
    reportResult(attempt, false,
                 isQr(attempt) ? JsonValue() : JsonObject({{"error_msg", reply.message}}));
    refuseLogin(attempt);
  } else if (reply.needsRealName()) {
    realNameView_.enter(attempt);
    reportResult(attempt, false,
                 isQr(attempt) ? JsonObject({{"errormsg", true}})
                               : JsonObject({{"error_msg", "need real name"}}));
  } else {
    completeLogin(attempt);
  }
}

void CNativeLoginDlg::reportResult(const LoginAttempt& attempt, bool result, JsonValue properties) {
  properties["result"] = result;
  properties["code"] = attempt.reply.code;
  if (isQr(attempt)) properties["ticket"] = "";
  if (attempt.reply.code == kOk) {
    properties["uid"] = attempt.reply.uid;
    properties["gameopenid"] = attempt.reply.game_open_id;
  }
  ReportEvent(attempt.resultEvent, times(attempt.route->view).withCosts(properties));
}

AccountRecord CNativeLoginDlg::accountOf(const LoginAttempt& attempt) const {
  AccountRecord account = AccountOf(attempt.reply, context().gameId, attempt.platform);
  account.login_way = attempt.route->way;
  return account;
}

void CNativeLoginDlg::completeLogin(const LoginAttempt& attempt) {
  cancelSubmissions();
  const LoginReply& reply = attempt.reply;
  const AccountRecord account = accountOf(attempt);
  const std::string result = AdoptLogin(account, reply.game_open_id_enable);

  const std::string alert = reply.limitAlert(attempt.route->highestAlertingStatus);
  if (!alert.empty()) ShowNoticeBox(alert);

  if (isQr(attempt)) {
    reportResult(attempt, true,
                 reply.user_limit_status == 1 ? JsonObject({{"errormsg", alert}}) : JsonValue());
  }
  FinishLogin(account, result);
  if (!isQr(attempt)) {
    reportResult(attempt, true, JsonObject({{"error_msg", reply.limit_alert_message}}));
  }
}

void CNativeLoginDlg::CompleteRealNameLogin(const LoginAttempt& attempt) {
  const AccountRecord account = accountOf(attempt);
  FinishLogin(account, AdoptLogin(account, !account.game_open_id.empty()));
}

void CNativeLoginDlg::refuseLogin(const LoginAttempt& attempt) {
  const LoginRoute& route = *attempt.route;
  const LoginReply& reply = attempt.reply;
  if (attempt.startCaptcha) {
    attempt.startCaptcha();
  } else if (isPlayLimit(reply.code)) {
    showPlayLimit(reply.*route.playLimitText);
  } else if (reply.code == kConfirmDevice) {
    ShowDeviceLoginNotice(route.deviceNoticeType, reply.message);
  } else if (reply.code == kBindPhone && route.bindPhoneType) {
    bindPhoneView_.enter(route.view, route.bindPhoneType);
  } else if (reply.code == kAccountClosing) {
    showAccountClosing(0, "");
  } else {
    ShowToast(LoginErrorText(route.errorTexts, reply.code));
  }
}

void CNativeLoginDlg::showPlayLimit(const std::string& text) {
  NoticePlayLimit(context(), [&] { ShowNoticeBox(text); });
}

void CNativeLoginDlg::showAccountClosing(int64_t uid, const std::string& gameOpenId) {
  NoticeAccountClosing(context(), uid, gameOpenId, [this] { ShowNoticeBox(kAccountClosingText); });
}

void CNativeLoginDlg::ShowDeviceLoginNotice(const char* type, const std::string& message) {
  const std::string address = ServiceUrl(kGameSiteHost, "/sdk/cs-pc/");
  const JsonValue properties = JsonObject({{"cost", epochMilliseconds() - context().openTime},
                                           {"url", address},
                                           {"data", message},
                                           {"type", type}});
  const auto answer = ask(
      {.text = message, .size = {360, 250}, .captions = {"联系客服", "确定"}, .defaultIndex = 1});
  if (!answer) return;
  const bool wantsHelp = answer == 0;
  if (wantsHelp) openExternalLink(address);
  CEventReporter::GetInstance().Report(
      wantsHelp ? "device_login.contact_customer_service.click" : "device_login.ok.click",
      "anti_login", WriteJson(properties));
}

}  // namespace gsk::launcher
