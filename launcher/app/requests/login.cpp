// The game's request to log in, by the kind of window that the hot configuration chooses.

#include "launcher/app/requests/native_login.h"
#include "launcher/app/requests/request_window.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/login/web/login_dialog.h"

namespace gsk::launcher {
namespace {

constexpr RequestWindowKind kWebLogin{
    .guardPrefix = "SDKLoginPanel",
    .classPrefix = "CLoginDlg",
    .title = "tavelo游戏 登录_弹框",
    .notice = {NodeType::Sdk, PB_MSG_PLATFORM_EXE_LOGIN_RESULT, "登录弹框"},
    .duplicate = {"ShowLoginPanel", "ReOpenShowLoginPanel",
                  "重复打开登录接口:", "CMainDlg::OpenLoginDlg"}};

void OpenLoginDlg(CMainDlg& main, const LoginRequest& request) {
  RequestWindow window(main, kWebLogin);
  if (!window) return;
  const LoginContext context{request};
  ReportEvent("login.show.show", context.times().withCost());

  CLoginDlg dialog(context);
  window.run(dialog, request.window);
  main.SendToSdk(NodeType::Sdk, PB_MSG_PLATFORM_EXE_LOGIN_RESULT, dialog.GetResultJson());
}

void serve(CMainDlg& main, const Request& message) {
  const auto request = ParseLoginRequestJson(message.text);
  if (!request) return;
  const int loginType = main.loginType();
  if (loginType == CMainDlg::kNativeLogin) OpenNativeLoginDlg(main, *request);
  if (loginType == CMainDlg::kWebLogin) OpenLoginDlg(main, *request);
}

const RequestHandler kLogin(PB_MSG_PLATFORM_SDK_OPEN_LOGIN, serve);

}  // namespace
}  // namespace gsk::launcher
