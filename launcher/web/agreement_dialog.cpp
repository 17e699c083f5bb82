#include "launcher/web/agreement_dialog.h"

#include <fmt/core.h>

#include "common/base/external_link.h"
#include "launcher/core/net/http_client.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/version.h"

namespace gsk::launcher {
namespace {

constexpr WebDialogKind kKind{.skinFile = "newAgreementDlg.xml",
                              .container = "cefver",
                              .browserName = "CAgreementDlgmycef",
                              .resizable = false};

constexpr int kNativeNotice = 4;
constexpr QSize kNativeNoticeSize(600, 298);
constexpr char kClosedMessage[] = "关闭双协议";

/** How the page knows the request's types 0 to 3, and any other. */
struct PageType {
  int number;
  const char* name;
};
constexpr PageType kPageTypes[] = {
    {0, "privacy"}, {1, "updatetips"}, {3, "userterms"}, {2, "privacy"}};
constexpr PageType kUnknownPageType{100, ""};

struct Answer {
  /** A page function or a button. */
  const char* source;
  const char* event;
  int code;
  const char* message;
};
constexpr Answer kPageAnswers[] = {
    {"ConsentAgreement", "agreement.ok.click", kResultOk, "同意双协议"},
    {"RefuseAgreement", "agreement.refuse.click", kResultCancelled, "不同意双协议"},
    {"ConfirmAgreement", nullptr, kResultOk, "确定双协议"},
    {"closeWindow", nullptr, kResultClosed, kClosedMessage},
};
constexpr Answer kButtonAnswers[] = {
    {"btn_agree", "agreement.ok.click", kResultOk, "联运游戏同意双协议"},
    {"btn_cancle", "agreement.refuse.click", kResultClosed, kClosedMessage},
    {"btn_close", "agreement.close.click", kResultClosed, kClosedMessage},
    {"btn_close2", "agreement.close.click", kResultClosed, kClosedMessage},
};

struct Link {
  const char* button;
  const char* type;
  const char* host;
  const char* target;
};
constexpr Link kLinks[] = {
    {"privacyBtn", "privacy", "main_site", "/legal/privacy.html"},
    {"privacyBtn1", "privacy", "main_site", "/legal/privacy.html"},
    {"userBtn", "user", "main_site", "/legal/terms.html"},
    {"userBtn1", "user", "main_site", "/legal/terms.html"},
    {"gameuserBtn", "gameuser", "agreement_site", "/?useHeader=false&autoLayout=true"},
};

// The page expects the "?" even after a link that has a query of its own.
std::string pageAddressFor(const AgreementRequest& request) {
  const bool known = request.type >= 0 && request.type < std::ssize(kPageTypes);
  const PageType type = known ? kPageTypes[request.type] : kUnknownPageType;
  return fmt::format(
      "{}?cef=true&game_id={}&app_key={}&sdk_ver={}&type={}&agreement_type={}&hide_close=1",
      request.linkUrl, request.gameId, request.appKey, kSdkVersion, type.number, type.name);
}

}  // namespace

std::string ClosedAgreementResult() {
  return BuildResultJson(kResultClosed, kClosedMessage);
}

CAgreementDlg::CAgreementDlg(AgreementRequest request)
    : WebDialog(kKind),
      request_(std::move(request)),
      pageAddress_(pageAddressFor(request_)),
      result_(ClosedAgreementResult()) {
  report("agreement.show.view");
  bindAnswers();
  bindLinks();
  onClick("refreshbtn", [this] {
    report("agreement.refresh.click");
    refreshPage();
  });
  logFirstLoadAs("LoadAgreeCount");
}

void CAgreementDlg::bindAnswers() {
  const auto give = [this](const Answer& answer) {
    if (answer.event) report(answer.event);
    result_ = BuildResultJson(answer.code, answer.message);
    finish();
  };
  for (const Answer& answer : kPageAnswers) {
    onPageCall(answer.source, [give, answer](const std::string&) { give(answer); });
  }
  for (const Answer& answer : kButtonAnswers) {
    onClick(answer.source, [give, answer] { give(answer); });
  }
}

void CAgreementDlg::bindLinks() {
  for (const Link& link : kLinks) {
    onClick(link.button, [this, link] {
      report("agreement.link.click", JsonObject({{"type", link.type}}));
      openExternalLink(ServiceUrl(link.host, link.target));
    });
  }
}

void CAgreementDlg::InitWindow() {
  if (request_.type != kNativeNotice) return loadPage(pageAddress_);
  control("Wnd_Title")->hide();
  setWindowSize(kNativeNoticeSize);
  showTab(Tab::Other);
  report("agreement.load.api", JsonObject({{"url", "EM_TIPS"}}));
}

void CAgreementDlg::OnPageLoaded(browser::LoadEnd load) {
  WebDialog::OnPageLoaded(load);
  report("agreement.load.api", JsonObject({{"url", pageAddress_}}));
}

void CAgreementDlg::OnPopup(const std::string& address) {
  WebDialog::OnPopup(address);
  report("agreement.link.click", JsonObject({{"type", address}}));
}

void CAgreementDlg::report(const char* event, JsonValue members) const {
  members["stage_cost"] = epochMilliseconds() - request_.requestTime;
  members["agreement_type"] = request_.type;
  ReportEvent(event, members);
}

}  // namespace gsk::launcher
