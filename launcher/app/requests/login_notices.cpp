#include "launcher/app/requests/login_notices.h"

#include "launcher/app/requests/request_window.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/telemetry/stage_times.h"
#include "launcher/web/welcome_dialog.h"

namespace gsk::launcher {
namespace {

constexpr RequestWindowKind kMessage{
    .guardPrefix = "SDKAutoLoginPanel",
    .classPrefix = "CAutoLoginDlg",
    .title = "tavelo游戏 自动登录_弹框",
    .notice = {NodeType::Sdk, PB_MSG_PLATFORM_EXE_CACHE_LOGIN_RESULT, "自动登录弹框"},
    .duplicate = {"ShowLoginPanel", "ReOpenShowLoginPanel",
                  "重复打开登录接口:", "CMainDlg::ShowMessageDlg"},
    .insists = false,
    .endsRequestWhenOpen = false};

}  // namespace

bool ShowMessageDlg(CMainDlg& main, const std::string& text, skin::WindowId owner,
                    CMessageDlg::Skin look) {
  RequestWindow window(main, kMessage);
  if (!window) return !main.closing();
  CMessageDlg dialog(look, text);
  return window.run(dialog, owner);
}

bool ShowWelcomeDlg(CMainDlg& main, int64_t uid, const std::string& gameOpenId, int64_t startTime) {
  const StageTimes times{startTime};
  const JsonValue account = JsonObject({{"uid", uid}, {"game_open_id", gameOpenId}, {"type", "1"}});
  CWelcomeDlg dialog(uid, gameOpenId);
  ReportEvent("welcome.window.show", times.withCost(account));
  if (dialog.DoModal(main.info().gameWindow) == CWelcomeDlg::Answer::Stay) return true;
  ReportEvent("welcome.account.click", times.withCost(account));
  return false;
}

}  // namespace gsk::launcher
