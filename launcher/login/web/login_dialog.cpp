#include "launcher/login/web/login_dialog.h"

#include <fmt/core.h>

#include "common/base/url.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/version.h"
#include "launcher/login/login_result.h"

namespace gsk::launcher {
namespace {

constexpr WebDialogKind kKind{.skinFile = "newlogin.xml",
                              .container = "verclient",
                              .browserName = "CLoginDlgmycef",
                              .strip = WebDialogKind::Strip::CloseAndRefresh};
constexpr QSize kFirstPageSize(370, 439);

std::string pageAddress(const LoginContext& context) {
  return pagesAddress(
      fmt::format("/login/?cef=true&gameId={}&appKey={}&sdk_ver={}&is_gov_ver=1&popBtnAct={}",
                  percentEncode(context.gameId), percentEncode(context.appKey), kSdkVersion,
                  context.backToLogin ? "backLogin" : ""));
}

}  // namespace

CLoginDlg::CLoginDlg(const LoginContext& context)
    : WebDialog(kKind), times_(context.times()), result_(CancelledLoginResult()) {
  onPageCall("LoginSuccess", [this](const std::string& argument) { onLoginSuccess(argument); });
  onPageCall("closeWindow", [this](const std::string&) { OnStripClose(); });
  logFirstLoadAs("LoadLoginCount");
  loadPage(pageAddress(context));
}

void CLoginDlg::OnPageLoaded(browser::LoadEnd load) {
  WebDialog::OnPageLoaded(load);
  ReportEvent("login.load.show", times_.withCosts());
}

void CLoginDlg::OnStripClose() {
  ReportEvent("login.close.click", times_.withCosts());
  finish();
}

void CLoginDlg::OnStripRefresh() {
  refreshPage();
  if (size() != kFirstPageSize) setWindowSize(kFirstPageSize);
  ReportEvent("login.refresh.show", times_.withCosts());
}

void CLoginDlg::onLoginSuccess(const std::string& argument) {
  if (const auto login = ParseWebLoginJson(argument)) {
    const std::string uid = std::to_string(login->uid);
    result_ = BuildWebLoginResultJson(*login);
    CEventReporter::GetInstance().SetUserId(uid);
    ReportEvent("login.success.api", times_.withCosts(JsonObject({{"uid", uid}})));
  } else {
    result_ = CancelledLoginResult(kResultClosed);
    ReportEvent("login.failed.api", times_.withCosts());
  }
  finish();
}

}  // namespace gsk::launcher
