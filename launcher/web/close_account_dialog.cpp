#include "launcher/web/close_account_dialog.h"

#include <nlohmann/json.hpp>

#include "common/base/redact.h"
#include "common/base/script_call.h"
#include "common/base/url.h"
#include "launcher/core/records.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/version.h"

namespace gsk::launcher {
namespace {

constexpr WebDialogKind kKind{.skinFile = "CloseAccountDlg.xml",
                              .container = "cefver",
                              .browserName = "CCloseAccountDlgmycef"};
constexpr char kPagePath[] = "/logOff/";

/** Who the account is comes from the game; the page adds only the time and the voucher. */
std::string BuildCloseAccountResultJson(const CloseAccountRequest& request, const JsonValue& page) {
  JsonValue data = JsonObject({{"game_id", request.gameId},
                               {"userName", request.userName},
                               {"close_time", TextMember(page, "close_time")},
                               {"voucher_no", TextMember(page, "voucher_no")}});
  if (request.gameOpenId.empty()) {
    data["uid"] = request.uid;
  } else {
    data["game_open_id"] = request.gameOpenId;
  }
  return WriteJson(JsonObject({{"code", kResultOk}, {"data", data}}));
}

std::string gameInfoScript(const CloseAccountRequest& request) {
  const nlohmann::json account{{"accessKey", request.accessKey}, {"appKey", request.appKey},
                               {"gameId", request.gameId},       {"uid", request.uid},
                               {"uname", request.userName},      {"userInfo", request.gameInfo},
                               {"sdk_ver", kSdkVersion}};
  return scriptCall("getGameInfo", {ScriptValue::json(account)}).value_or("");
}

}  // namespace

std::string CancelledCloseAccountResult() {
  return BuildResultJson(kResultClosed, "取消注销账号");
}

CloseAccountRequest ParseCloseAccountRequestJson(std::string_view text) {
  const JsonValue json = ParseJson(text).value_or(JsonValue());
  CloseAccountRequest request{.uid = TextMember(json, "uid"),
                              .userName = TextMember(json, "uname"),
                              .gameId = TextMember(json, "gameId"),
                              .accessKey = TextMember(json, "accessKey"),
                              .gameInfo = TextMember(json, "gameInfo"),
                              .appKey = TextMember(json, "appKey"),
                              .gameOpenId = TextMember(json, "gameOpenId"),
                              .requestTime = Int64Member(json, "ts")};
  rememberSecret(request.accessKey);
  rememberSecret(request.appKey);
  return request;
}

CCloseAccountDlg::CCloseAccountDlg(CloseAccountRequest request)
    : WebDialog(kKind),
      request_(std::move(request)),
      times_{request_.requestTime},
      result_(CancelledCloseAccountResult()) {
  ReportEvent("close_account.show.show", times_.withCost());
  onClick("btn_close", [this] { leave(); });
  onPageCall("closeWindow", [this](const std::string&) { leave(); });
  onPageCall("CloseAccountSuccess", [this](const std::string& text) { onClosingReported(text); });
  loadPage(pagesAddress(kPagePath));
}

void CCloseAccountDlg::OnPageLoaded(browser::LoadEnd load) {
  WebDialog::OnPageLoaded(load);
  browser().RunScriptInOrigin(originOf(pagesAddress(kPagePath)), gameInfoScript(request_));
  ReportEvent("close_account.loadend.view", times_.withCosts());
}

void CCloseAccountDlg::onClosingReported(const std::string& argument) {
  const auto page = ParseJson(argument);
  const bool closed = page && page->isObject();
  result_ = closed ? BuildCloseAccountResultJson(request_, *page) : CancelledCloseAccountResult();

  JsonValue members = JsonObject({{"result", closed}});
  if (closed) members["voucher_no"] = TextMember(*page, "voucher_no");
  ReportEvent("close_account.result.api", times_.withCosts(members));
}

void CCloseAccountDlg::leave() {
  ReportEvent("close_account.close.click", times_.withCosts());
  finish();
}

}  // namespace gsk::launcher
