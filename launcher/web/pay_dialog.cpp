#include "launcher/web/pay_dialog.h"

#include <fmt/core.h>

#include <optional>

#include "common/base/url.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/version.h"

namespace gsk::launcher {
namespace {

constexpr WebDialogKind kKind{.skinFile = "newPayDlg.xml",
                              .container = "verclient",
                              .browserName = "CPayDlgmycef",
                              .strip = WebDialogKind::Strip::Close};
constexpr QSize kOnPayPage(960, 720);
constexpr QSize kOnOtherSite(1060, 820);

constexpr int kResultFailed = -1;
constexpr int kResultReorder = 1;

/** The game's code for each code of "payAction". */
constexpr std::pair<int, int> kPageCodes[] = {
    {1, 4}, {2, kResultOk}, {3, kResultFailed}, {4, 5}, {5, kResultCancelled}};

constexpr std::pair<const char*, std::string PayOrderRequest::*> kOrderParameters[] = {
    {"accessKey", &PayOrderRequest::accessKey},
    {"gameId", &PayOrderRequest::gameId},
    {"appKey", &PayOrderRequest::appKey},
    {"uid", &PayOrderRequest::uid},
    {"orderSign", &PayOrderRequest::orderSign},
    {"zoneId", &PayOrderRequest::zoneId},
    {"tradeNum", &PayOrderRequest::outTradeNo},
    {"game_money", &PayOrderRequest::gameMoney},
    {"productName", &PayOrderRequest::productName},
    {"money", &PayOrderRequest::amount},
    {"product_desc", &PayOrderRequest::productDesc},
    {"username", &PayOrderRequest::userName},
    {"role_name", &PayOrderRequest::roleName},
    {"extension_info", &PayOrderRequest::extensionInfo},
    {"notify_url", &PayOrderRequest::notifyUrl},
    {"product_id", &PayOrderRequest::productId},
    {"cpServerId", &PayOrderRequest::serverId},
    {"cpServerName", &PayOrderRequest::serverName},
    {"paytype", &PayOrderRequest::payType},
    {"roleId", &PayOrderRequest::roleId},
};

int resultCodeFor(int pageCode) {
  for (const auto& [page, result] : kPageCodes) {
    if (page == pageCode) return result;
  }
  return kResultFailed;
}

std::optional<JsonValue> parseObject(const std::string& text) {
  auto json = ParseJson(text);
  return json && json->isObject() ? json : std::nullopt;
}

/** Under either scheme. */
bool isPayPage(std::string_view address) {
  const auto afterScheme = [](std::string_view text) { return text.substr(text.find(':') + 1); };
  const std::string payPage = originOf(pagesAddress("/")) + "/pc_pay";
  return isWebAddress(address) && afterScheme(address).starts_with(afterScheme(payPage));
}

void logLine(const std::string& key, const std::string& value) {
  CEventReporter::GetInstance().ReportSdkLog(key, value);
}

}  // namespace

CPayDlg::CPayDlg(PayOrderRequest order, std::string oneSdkVersion, StageTimes times,
                 ResultCallback onResult)
    : WebDialog(kKind),
      order_(std::move(order)),
      oneSdkVersion_(std::move(oneSdkVersion)),
      times_(times),
      onResult_(std::move(onResult)),
      result_(BuildPayResultJson(kResultCancelled, order_.outTradeNo, kPayCancelledMessage)) {
  control("toolbar")->hide();
  onClick("btn_close", [this] { cancel("PayCloseBtn", "m_btnClose"); });
  onClick("btn_goback", [this] {
    logLine("PayEBankBtn", "m_btnBack");
    loadPage(payAddress());
  });

  onPageCall("SetOrderNum", [this](const std::string& argument) { onOrderNumber(argument); });
  onPageCall("SetPayErrorMsg", [this](const std::string& argument) { onPayError(argument); });
  onPageCall("payAction", [this](const std::string& argument) { onPayAction(argument); });
  onPageCall("reorder", [this](const std::string&) { onReorder(); });
  onPageCall("closeWindow", [this](const std::string&) { cancel("CanclePay", "closeWindow"); });

  logFirstLoadAs("LoadPayCount");
  loadPage(payAddress());
}

std::string CPayDlg::payAddress() const {
  std::string target = "/pc_pay/?cef=true";
  for (const auto& [name, field] : kOrderParameters) {
    target += fmt::format("&{}={}", name, percentEncode(order_.*field));
  }
  target += "&orderNum=" + percentEncode(orderNumber_);
  if (!order_.gameOpenId.empty()) target += "&game_open_id=" + percentEncode(order_.gameOpenId);
  target += fmt::format("&sdk_ver={}", kSdkVersion);
  // Encoded like the rest: a plain version reads the same, and an "&" or "#" cannot change the
  // page.
  if (order_.oneSdkInit) target += "&one_sdk_ver=" + percentEncode(oneSdkVersion_);
  return pagesAddress(target);
}

void CPayDlg::OnPageLoaded(browser::LoadEnd load) {
  WebDialog::OnPageLoaded(load);
  report("pay.pay_laod.show");
  const std::string address = browser().GetMainFrameURL();
  if (address != "about:blank") showToolbar(!isPayPage(address));
}

void CPayDlg::showToolbar(bool shown) {
  QWidget* toolbar = control("toolbar");
  if (toolbar->isHidden() != shown) return;
  toolbar->setVisible(shown);
  showStrip(!shown);
  setWindowSize(shown ? kOnOtherSite : kOnPayPage);
}

void CPayDlg::onOrderNumber(const std::string& argument) {
  if (const auto json = parseObject(argument)) orderNumber_ = TextMember(*json, "OrderNum");
  report("pay.pay_set_order_num.api",
         JsonObject({{"orderNum", orderNumber_}, {"error_msg", argument}}));
  logLine("SetOrderNum", orderNumber_);
}

void CPayDlg::onPayError(const std::string& argument) {
  if (const auto json = parseObject(argument)) {
    const std::string message = TextMember(*json, "msg");
    report("pay.pay_error_msg.api", JsonObject({{"error_msg", message}}));
    setResult(kResultFailed, message, argument);
  }
  finish();
}

void CPayDlg::onPayAction(const std::string& argument) {
  const auto json = parseObject(argument);
  if (!json) return;
  const int pageCode = IntMember(*json, "code");
  setResult(resultCodeFor(pageCode), order_.outTradeNo, TextMember(*json, "message"));
  report("pay.status.api", JsonObject({{"code", pageCode}}));
  if (!BoolMember(*json, "closeWindow")) return;
  logLine("payAction", argument);
  finish();
}

void CPayDlg::onReorder() {
  report("pay.pay_reorder.api");
  setResult(kResultReorder, "重新下单");
  finish();
}

void CPayDlg::OnStripClose() {
  cancel("CanclePay", "WM_CLOSE_PARENT_WND");
}

void CPayDlg::cancel(const char* logKey, const char* logValue) {
  if (finished()) return;
  if (!paid_) setResult(kResultCancelled, kPayCancelledMessage);
  logLine(logKey, logValue);
  finish();
}

void CPayDlg::setResult(int code, const std::string& message, const std::string& details) {
  paid_ = code == kResultOk;
  result_ = BuildPayResultJson(code, order_.outTradeNo, message, details);
  onResult_(result_);
}

void CPayDlg::report(const char* event, JsonValue members) const {
  members["tradeNum"] = order_.outTradeNo;
  ReportEvent(event, times_.withCosts(std::move(members)));
}

}  // namespace gsk::launcher
