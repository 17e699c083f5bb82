// The game's request to log in by QR code, or with the access key that the last such login left.

#include "launcher/app/requests/login_notices.h"
#include "launcher/app/requests/request_window.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/util/text.h"
#include "launcher/login/cache/auto_login_request.h"
#include "launcher/login/cache/user_info_cache.h"
#include "launcher/login/login_result.h"
#include "launcher/login/qr/qr_login_dialog.h"

namespace gsk::launcher {
namespace {

constexpr RequestWindowKind kQrWindow{
    .guardPrefix = "SDKQRLoginPanel",
    .classPrefix = "CQRLoginDlg",
    .title = "tavelo游戏 扫码登录_弹框",
    .notice = {NodeType::Sdk, PB_MSG_PLATFORM_EXE_QR_LOGIN_RESULT, "扫码登录弹框"},
    .duplicate = {"ShowLoginPanel", "ReOpenShowLoginPanel",
                  "重复打开扫码登录接口:", "CMainDlg::OpenQRLoginDlg"}};

constexpr char kCacheResultEvent[] = "qrlogin.cache_login_result.api";

enum class CacheLogin {
  LoggedIn,
  /** The QR window follows. */
  Failed,
  /** The game closed the windows while the player was told why the key failed. */
  Closed,
};

CacheLogin logInFromCache(CMainDlg& main, const LoginRequest& request, CUserInfoCache& cache) {
  const LoginContext context{request};
  ReportEvent("qrlogin.cache_login.api", context.times().withCost());
  CAutoLoginRequest login(context, cache.accessKey, cache.login_qrcode_platform, "qrlogin");

  if (!login.Run()) {
    const auto failure = JsonObject({{"result", false},
                                     {"error_msg", login.complaint()},
                                     {"code", login.answered() ? login.GetResult().code : -1}});
    ReportEvent(kCacheResultEvent, context.times().withCosts(failure));
    const bool shown =
        ShowMessageDlg(main, login.complaint(), request.window, CMessageDlg::Skin::Plain);
    return shown ? CacheLogin::Failed : CacheLogin::Closed;
  }

  ReportEvent(kCacheResultEvent, context.times().withCosts(JsonObject({{"result", true}})));
  cache.login_ts = GetTimestampMsText();
  cache.Save();
  if (const std::string alert = login.GetLimitAlertMessage(); !alert.empty()) {
    ShowMessageDlg(main, alert, request.window, CMessageDlg::Skin::Plain);
  }
  main.SendToSdk(NodeType::Sdk, PB_MSG_PLATFORM_EXE_CACHE_LOGIN_RESULT, login.GetResultJson());
  return CacheLogin::LoggedIn;
}

void OpenQRLoginDlg(CMainDlg& main, const Request& message) {
  const auto request = ParseQrLoginRequestJson(message.text);
  if (!request) return;

  CUserInfoCache& cache = CUserInfoCache::GetInstance();
  cache.Open(request->gameId, request->cacheDir);
  const CacheLogin cached =
      cache.accessKey.empty() ? CacheLogin::Failed : logInFromCache(main, *request, cache);
  if (cached == CacheLogin::LoggedIn) return;
  // A key that failed once is not tried again.
  cache.accessKey = cache.login_qrcode_platform = cache.login_ts = "";
  cache.Save();
  if (cached == CacheLogin::Closed) {
    // What the QR window, closed as it opened, would answer.
    main.SendToSdk(NodeType::Sdk, PB_MSG_PLATFORM_EXE_QR_LOGIN_RESULT, CancelledLoginResult());
    return;
  }

  RequestWindow window(main, kQrWindow);
  if (!window) return;
  const LoginContext context{*request};
  ReportEvent("qrlogin.qrcode.show", context.times().withCost());

  CQRLoginDlg dialog(context);
  window.run(dialog, request->window);
  main.SendToSdk(NodeType::Sdk, PB_MSG_PLATFORM_EXE_QR_LOGIN_RESULT, dialog.GetResultJson());
}

const RequestHandler kQrLogin(PB_MSG_PLATFORM_SDK_OPEN_QR_LOGIN, OpenQRLoginDlg);

}  // namespace
}  // namespace gsk::launcher
