// The requests that only show a window and pass on its answer.

#include <QPointer>

#include "launcher/app/requests/request_window.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/web/agreement_dialog.h"
#include "launcher/web/close_account_dialog.h"
#include "launcher/web/notice_dialogs.h"

namespace gsk::launcher {
namespace {

constexpr RequestWindowKind kAgreement{
    .guardPrefix = "SDKAgreementPanel",
    .classPrefix = "CAgreementDlg",
    .title = "tavelo游戏 协议_弹框",
    .notice = {NodeType::Sdk, PB_MSG_PLATFORM_EXE_AGREEMENT_RESULT, "登录弹框"},
    .duplicate = {"OpenAgreementDlg", "ReOOpenAgreementDlg",
                  "重复打开协议弹框接口:", "CMainDlg::OpenAgreementDlg"}};

constexpr RequestWindowKind kAntiAddiction{
    .guardPrefix = "SDKAntiAddictionDlg",
    .classPrefix = "CAntiAddictionDlg",
    .title = "tavelo游戏 防沉迷提示_弹框",
    .notice = {NodeType::AntiAddiction, PB_MSG_PLATFORM_EXE_ANTI_SHOW_MOUSE, "防沉迷弹框"},
    .duplicate = {"OpenAntiAddictionDlg", "ReOpenAntiAddictionDlg",
                  "重复打开防沉迷弹框接口:", "CMainDlg::OpenAntiAddictionDlg"},
    .closesWithAll = false};

constexpr RequestWindowKind kUserInfo{
    .guardPrefix = "SDKCGetUserInfoDlg",
    .classPrefix = "CGetUserInfoDlg",
    .title = "tavelo游戏 自动登录_弹框",
    .notice = {NodeType::UserInfo, PB_MSG_PLATFORM_EXE_USERINFO_SHOW_MOUSE, "获取用户信息弹框"},
    .duplicate = {"OpenGetUserInfoDlg", "ReOpenGetUserInfoDlg",
                  "重复打开自动登录弹框接口:", "CMainDlg::OpenGetUserInfoDlg"},
    .closesWithAll = false,
    .insists = false};

constexpr RequestWindowKind kCloseAccount{
    .guardPrefix = "SDKCloseAccountDlg",
    .classPrefix = "CCloseAccountDlg",
    .title = "tavelo游戏 注销_弹框",
    .notice = {NodeType::Sdk, PB_MSG_PLATFORM_EXE_CLOSEACCOUNT_RESULT, "注销弹框"},
    .duplicate = {"OpenCloseAccountDlg", "ReOpenCloseAccountDlg",
                  "重复打开注销弹框接口:", "CMainDlg::OpenCloseAccountDlg"},
    .closesWithAll = false};

void OpenAgreementDlg(CMainDlg& main, const Request& request) {
  const auto agreement = ParseAgreementRequestJson(request.text);
  if (!agreement) return;
  RequestWindowKind kind = kAgreement;
  const bool gamesOwnTerms = agreement->type == 2 || agreement->type == 3;
  if (gamesOwnTerms) kind.notice.id = PB_MSG_PLATFORM_EXE_CPAGREEMENT_RESULT;

  RequestWindow window(main, kind);
  if (!window) return;
  CAgreementDlg dialog(*agreement);
  window.run(dialog, agreement->window);
  main.SendToSdk(NodeType::Sdk, kind.notice.id, dialog.GetResult());
}

void OpenAntiAddictionDlg(CMainDlg& main, const Request& request) {
  static QPointer<CAntiAddictionDlg> open;
  const bool overtime = request.id == PB_MSG_PLATFORM_SDK_ANTI_OPEN_OVERTIME_TIPS;
  RequestWindow window(main, kAntiAddiction);
  if (!window) {
    if (open) open->showNotice(request.text, overtime);
    return;
  }
  CAntiAddictionDlg dialog;
  open = &dialog;
  dialog.showNotice(request.text, overtime);
  window.run(dialog, main.info().gameWindow);
  main.SendToSdk(NodeType::AntiAddiction,
                 dialog.overtime() ? PB_MSG_PLATFORM_EXE_ANTI_CLOSE_OVERTIME_TIPS
                                   : PB_MSG_PLATFORM_EXE_ANTI_CLOSE_TIPS,
                 "");
}

void OpenGetUserInfoDlg(CMainDlg& main, const Request& request) {
  RequestWindow window(main, kUserInfo);
  if (!window) return;
  CGetUserInfoDlg dialog(request.text);
  window.run(dialog, main.info().gameWindow);
  main.SendToSdk(NodeType::UserInfo, PB_MSG_PLATFORM_EXE_USERINFO_CLOSE_TIPS, "");
}

void OpenCloseAccountDlg(CMainDlg& main, const Request& request) {
  RequestWindow window(main, kCloseAccount);
  if (!window) {
    CEventReporter::GetInstance().Report(window.isDuplicate()
                                             ? "qrlogin.reopen_close_account.api"
                                             : "qrlogin.close_account_mutex_failed.api",
                                         "close_account");
    return;
  }
  CCloseAccountDlg dialog(ParseCloseAccountRequestJson(request.text));
  window.run(dialog, main.info().gameWindow);
  main.SendToSdk(NodeType::Sdk, PB_MSG_PLATFORM_EXE_CLOSEACCOUNT_RESULT, dialog.GetResult());
}

const RequestHandler kHandlers[] = {
    {PB_MSG_PLATFORM_SDK_OPEN_AGREEMENT, OpenAgreementDlg},
    {PB_MSG_PLATFORM_SDK_ANTI_OPEN_TIPS, OpenAntiAddictionDlg},
    {PB_MSG_PLATFORM_SDK_ANTI_OPEN_OVERTIME_TIPS, OpenAntiAddictionDlg},
    {PB_MSG_PLATFORM_SDK_USERINFO_OPEN_TIPS, OpenGetUserInfoDlg},
    {PB_MSG_PLATFORM_SDK_OPEN_CLOSEACCOUNT, OpenCloseAccountDlg},
};

}  // namespace
}  // namespace gsk::launcher
