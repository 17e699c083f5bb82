#include "launcher/app/requests/pay_check.h"
#include "launcher/app/requests/request_window.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/web/notice_dialogs.h"
#include "launcher/web/pay_dialog.h"

namespace gsk::launcher {
namespace {

constexpr int kResultMayNotPay = 2;
constexpr int kResultCheckFailed = 3;

constexpr RequestWindowKind kPay{
    .guardPrefix = "SDKPayPanel",
    .classPrefix = "CPayDlg",
    .title = "tavelo游戏 游戏充值_弹框",
    .notice = {NodeType::Sdk, PB_MSG_PLATFORM_EXE_PAY_RESULT, "支付弹框"},
    .duplicate = {nullptr, nullptr, "重复打开支付接口:", "CMainDlg::OpenPayDlg"},
    .closesWithAll = false};  // it is cancelled instead

constexpr RequestWindowKind kHealthPay{
    .guardPrefix = "SDKHealthPayPanel",
    .classPrefix = "CHealthPayDlg",
    .title = "tavelo游戏 防沉迷支付提示_弹框",
    .notice = {NodeType::AntiAddiction, PB_MSG_PLATFORM_EXE_ANTI_SHOW_MOUSE, "防沉迷弹框"},
    .duplicate = {"CanHealthPay", "ReOpenCanHealthPay",
                  "重复打开防沉迷支付接口:", "CMainDlg::CanHealthPay"},
    .takesFocus = false};

/** One order from its request to its one final reply. Until then the pending slot holds what the
 *  game is to hear if the launcher dies. */
class Payment {
 public:
  Payment(CMainDlg& main, PayOrderRequest order, PendingSlot& slot)
      : main_(main), order_(std::move(order)), slot_(slot) {}

  void run() {
    if (CanHealthPay()) return showPayWindow();
    reportOrder("pay.show.show", JsonObject({{"result", false}}));
  }

 private:
  /** When false, the game has had its reply, unless the request was a duplicate. */
  bool CanHealthPay();
  void showRefusal(RequestWindow& window, const PayVerdict& verdict);
  void showPayWindow();
  std::string storeResult(int code, const PayVerdict& verdict);

  void reply(const std::string& result) {
    main_.SendToSdk(NodeType::Sdk, PB_MSG_PLATFORM_EXE_PAY_RESULT, result);
  }
  JsonValue withTradeNumber(JsonValue members = {}) const {
    members["tradeNum"] = order_.outTradeNo;
    return members;
  }
  void reportOrder(const char* event, JsonValue members = {}) const {
    members["money"] = order_.amount;
    ReportEvent(event, StageTimes{order_.requestTime}.withCost(withTradeNumber(members)));
  }

  CMainDlg& main_;
  const PayOrderRequest order_;
  PendingSlot& slot_;
};

bool Payment::CanHealthPay() {
  reportOrder("pay.health.api");
  RequestWindow window(main_, kHealthPay);
  if (!window) {
    reportOrder(window.isDuplicate() ? "pay.rehealth.api" : "pay.health_mutex_error.api");
    return false;
  }
  using enum PayVerdict::Outcome;
  const PayVerdict verdict = askWhetherPlayerMayPay(order_, main_.info().oneSdkVersion);
  if (verdict.outcome == Refused) showRefusal(window, verdict);
  if (verdict.outcome == Failed) reply(storeResult(kResultCheckFailed, verdict));
  return verdict.outcome == Allowed;
}

std::string Payment::storeResult(int code, const PayVerdict& verdict) {
  std::string result =
      BuildPayResultJson(code, order_.outTradeNo, verdict.message, verdict.details);
  slot_.store(result);
  return result;
}

void Payment::showRefusal(RequestWindow& window, const PayVerdict& verdict) {
  const std::string result = storeResult(kResultMayNotPay, verdict);
  const StageTimes times{order_.requestTime};
  ReportEvent("pay.health_dlg.show", times.withCost(withTradeNumber()));
  CHealthPayDlg dialog(verdict.message, order_.outTradeNo, times);
  window.run(dialog, main_.info().exclusiveMode ? main_.info().gameWindow : order_.window);
  reply(result);
  ReportEvent("pay.health_close.click", times.withCosts(withTradeNumber()));
}

void Payment::showPayWindow() {
  RequestWindow window(main_, kPay);
  if (!window) {
    return reportOrder(window.isDuplicate() ? "pay.reshow.show" : "pay.pay_mutex_error.show");
  }
  const StageTimes times{order_.requestTime};
  reportOrder("pay.show.show", JsonObject({{"result", true}}));

  CPayDlg dialog(order_, main_.info().oneSdkVersion, times,
                 [this](const std::string& result) { slot_.store(result); });
  QObject::connect(&main_, &CMainDlg::closeAllRequested, &dialog, &CPayDlg::OnStripClose);
  window.run(dialog, order_.window,
             BuildPayResultJson(kResultShowMouse, order_.outTradeNo, kShowMouseMessage,
                                kPay.notice.details));

  // Answered first: nothing after the window may take its result away.
  reply(dialog.GetResult());
  ReportEvent("pay.pay_close.click",
              times.withCosts(withTradeNumber(JsonObject({{"result", dialog.GetResult()}}))));
}

void OpenPayDlg(CMainDlg& main, const Request& request) {
  if (auto order = ParsePayOrderRequestJson(request.text)) {
    Payment(main, std::move(*order), request.slot).run();
  }
}

const RequestHandler kHandler(PB_MSG_PLATFORM_SDK_OPEN_PAY, OpenPayDlg);

}  // namespace
}  // namespace gsk::launcher
