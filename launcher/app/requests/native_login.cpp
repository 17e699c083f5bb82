#include "launcher/app/requests/native_login.h"

#include "launcher/accounts/account_db.h"
#include "launcher/app/requests/login_notices.h"
#include "launcher/app/requests/request_window.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/util/cache_folders.h"
#include "launcher/core/util/text.h"
#include "launcher/login/cache/auto_login_request.h"
#include "launcher/login/cache/user_info_cache.h"
#include "launcher/login/login_result.h"
#include "launcher/login/native/native_login_dialog.h"
#include "launcher/login/refusal_notices.h"

namespace gsk::launcher {
namespace {

using namespace reply_code;
using Start = CNativeLoginDlg::Start;

constexpr RequestWindowKind kNativeLogin{
    .guardPrefix = "SDKNativeLoginPanel",
    .classPrefix = "CNativeLoginDlg",
    .title = "tavelo游戏 登录_弹框",
    .notice = {NodeType::Sdk, PB_MSG_PLATFORM_EXE_LOGIN_RESULT, "登录弹框"},
    .duplicate = {"ShowLoginPanel", "ReOpenNativeLoginDlg",
                  "重复打开登录接口:", "CMainDlg::OpenNativeLoginDlg"}};

/** The login without a window, with the account that was used last. */
class AutomaticLogin {
 public:
  AutomaticLogin(CMainDlg& main, const LoginContext& context, const AccountRecord& cached)
      : main_(main),
        context_(context),
        cached_(cached),
        request_(context, cached.access_key, kPlatformAutomatic, "native_auto_login") {}

  /** None if the game has its answer; otherwise where the login window starts. */
  std::optional<Start> run() {
    report("native_auto_login.cache_login.api", cachedIds());
    if (request_.Run()) return complete();
    refuse();
    if (closedByGame_) {
      // What the login window, closed as it opened, would answer.
      main_.SendToSdk(NodeType::Sdk, PB_MSG_PLATFORM_EXE_LOGIN_RESULT, CancelledLoginResult());
      return std::nullopt;
    }
    return request_.GetResult().code == kBindPhone ? Start::BindPhone : Start::Usual;
  }

 private:
  static constexpr char kResultEvent[] = "native_auto_login.cache_login_result.api";
  /** Follows the values of LoginWay. */
  static constexpr int kLoginType = 5;

  std::optional<Start> complete() {
    if (const std::string alert = request_.GetLimitAlertMessage(); !alert.empty()) show(alert);

    AccountRecord account = request_.GetAccount();
    PlaceAvatar(account, context_.cacheFolder());
    CAccountDb::GetInstance().SaveAccount(account);
    CUserInfoCache::GetInstance().login_ts = GetTimestampMsText();
    CUserInfoCache::GetInstance().Save();

    JsonValue success = cachedIds();
    success["result"] = true;
    success["code"] = kOk;
    report(kResultEvent, success);

    const bool stays = context_.showWelcome == "false" ||
                       ShowWelcomeDlg(main_, account.uid, account.game_open_id, context_.openTime);
    if (!stays) return Start::Usual;
    main_.SendToSdk(NodeType::Sdk, PB_MSG_PLATFORM_EXE_CACHE_LOGIN_RESULT,
                    request_.GetResultJson());
    ReportNativeLoginSuccess(kLoginType, account.uid, account.game_open_id, context_.requestTime);
    return std::nullopt;
  }

  void refuse() {
    const int code = request_.GetResult().code;
    JsonValue failure = JsonObject({{"code", code}, {"result", false}});
    const auto explain = [&](const std::string& text) {
      failure["error_msg"] = text;
      show(text);
    };
    if (code == kAccountClosing) {
      NoticeAccountClosing(context_, cached_.uid, cached_.game_open_id,
                           [&] { explain(kAccountClosingText); });
    } else if (isPlayLimit(code)) {
      NoticePlayLimit(context_, [&] { explain(request_.GetErrorMessage()); });
    } else if (code != kBindPhone) {
      explain(request_.complaint());
    }
    if (code == kTokenExpired) {
      CAccountDb::GetInstance().DeleteAccount(cached_.uid, cached_.game_open_id);
    }
    report(kResultEvent, failure);
  }

  void show(const std::string& text) {
    if (!ShowMessageDlg(main_, text, context_.window, CMessageDlg::Skin::Native)) {
      closedByGame_ = true;
    }
  }

  JsonValue cachedIds() const {
    return JsonObject({{"uid", cached_.uid}, {"gameopenid", cached_.game_open_id}});
  }

  void report(const char* eventId, const JsonValue& properties) const {
    ReportEvent(eventId, context_.times().withCosts(properties));
  }

  CMainDlg& main_;
  const LoginContext& context_;
  const AccountRecord cached_;
  CAutoLoginRequest request_;
  bool closedByGame_ = false;
};

void runLoginWindow(CMainDlg& main, const LoginContext& context, Start start) {
  RequestWindow window(main, kNativeLogin);
  if (!window) return;
  ReportEvent("login.window.show", JsonObject({{"cost", context.openTime - context.requestTime}}));

  CNativeLoginDlg dialog(context, start);
  window.run(dialog, context.window);
  // Answered first: nothing after the window may take its result away.
  main.SendToSdk(NodeType::Sdk, PB_MSG_PLATFORM_EXE_LOGIN_RESULT, dialog.GetResultJson());
  if (const auto& account = dialog.GetLoginAccount()) {
    ReportNativeLoginSuccess(static_cast<int>(account->login_way), account->uid,
                             account->game_open_id, context.requestTime);
  }
}

}  // namespace

void OpenNativeLoginDlg(CMainDlg& main, const LoginRequest& request) {
  LoginContext context{request};
  context.adInfo = ReadAdInfo(request.gameId);

  CAccountDb& database = CAccountDb::GetInstance();
  const auto folder = GameCacheFolder(request.gameId);
  const bool opened = folder && database.Open(*folder / "account.db");
  const auto accounts = opened && database.CountAccounts() > 0 ? database.GetAllAccounts()
                                                               : std::vector<AccountRecord>();

  std::optional<Start> start = Start::Usual;
  if (request.autoLogin && !accounts.empty()) {
    start = AutomaticLogin(main, context, accounts.front()).run();
  }
  if (start) runLoginWindow(main, context, *start);
}

}  // namespace gsk::launcher
