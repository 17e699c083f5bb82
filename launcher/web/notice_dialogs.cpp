#include "launcher/web/notice_dialogs.h"

#include <fmt/core.h>

#include "common/base/url.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/version.h"

namespace gsk::launcher {
namespace {

using Strip = WebDialogKind::Strip;

constexpr WebDialogKind noticeKind(const char* browserName, Strip strip) {
  return {.skinFile = "newHealthDlg.xml",
          .container = "verclient",
          .browserName = browserName,
          .strip = strip};
}

}  // namespace

CAntiAddictionDlg::CAntiAddictionDlg()
    : WebDialog(noticeKind("CAntiAddictionDlgmycef", Strip::Close)) {
  setObjectName("CAntiAddictionDlg");
}

void CAntiAddictionDlg::showNotice(const std::string& address, bool overtime) {
  overtime_ = overtime_ || overtime;
  loadPage(address);
}

CGetUserInfoDlg::CGetUserInfoDlg(const std::string& address)
    : WebDialog(noticeKind("CGetUserInfoDlgmycef", Strip::Close)) {
  setObjectName("CGetUserInfoDlg");
  loadPage(address);
}

CHealthPayDlg::CHealthPayDlg(const std::string& notice, std::string outTradeNo, StageTimes times)
    : WebDialog(noticeKind("CHealthPayDlgmycef", Strip::None)),
      outTradeNo_(std::move(outTradeNo)),
      times_(times) {
  setObjectName("CHealthPayDlg");
  loadPage(pagesAddress(fmt::format("/health/?cef=true&msgType=HealthPay&txt={}&sdk_ver={}",
                                    percentEncode(notice), kSdkVersion)));
}

void CHealthPayDlg::OnPageLoaded(browser::LoadEnd load) {
  WebDialog::OnPageLoaded(load);
  ReportEvent("pay.health_load.view", times_.withCosts(JsonObject({{"tradeNum", outTradeNo_}})));
}

}  // namespace gsk::launcher
