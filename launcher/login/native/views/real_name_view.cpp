#include "launcher/login/native/views/real_name_view.h"

#include <QTextEdit>

#include "common/base/external_link.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/login/native/native_login_dialog.h"
#include "launcher/login/service/config_exchanges.h"

namespace gsk::launcher {
namespace {

constexpr char kAdvice[] =
    "1. 实名认证资料一旦通过中宣部实名认证，无法更改或解除。\n"
    "2. 如果您的身份证最后一位是X，请在输入资料时，使用英文（半角）状态进行输入。\n"
    "3. 若您出现「身份信息有误，剩余X次验证机会」提示，请重新核实身份信息并谨慎填写。\n"
    "4. 实名提交失败时，请您确保填写内容正确其真实，若问题依然存在，"
    "请点击登录界面「客服」按钮进入人工客服协助处理。\n"
    "5. 若您未持有中国大陆居民身份证，请点击登录界面「客服」按钮进入人工客服协助处理。";

void reportBare(const char* eventId) {
  CEventReporter::GetInstance().Report(eventId, "real_name");
}

}  // namespace

RealNameView::RealNameView(CNativeLoginDlg& dialog) : dialog_(dialog) {
  dialog_.onSubmit("btn_rn_login", [this] { onSubmitClick(); }, {"edt_rn_name", "edt_rn_id"});
  dialog_.onClick("btn_rn_contact", [this] { contactCustomerService(); });
  dialog_.onClick("btn_rn_close", [this] { confirmLeaving(); });
}

void RealNameView::enter(const LoginAttempt& held) {
  held_ = held;
  helpPage_.clear();
  dialog_.clearFields({"edt_rn_name", "edt_rn_id"});
  dialog_.selectView(LoginView::RealName);
  dialog_.startClock(LoginView::RealName);

  const LoginContext& context = dialog_.context();
  ReportEvent("real_name.window.show", context.times().withCost());
  dialog_.fetch(RealNameQueryThread(context, held_.reply),
                [this](const auto& outcome) { onStatus(outcome); });
  dialog_.fetch(ZoZoduConfigThread(context), [this](const std::string& page) { helpPage_ = page; });
}

void RealNameView::leave() {
  dialog_.cancelSubmissions();
  dialog_.selectView(held_.route->view);
}

void RealNameView::onStatus(const Outcome<RealNameQueryReply>& outcome) {
  if (dialog_.view() != LoginView::RealName || !dialog_.isVisible()) return;
  if (!outcome.accepted()) return dialog_.ShowToast(kNetworkTroubleText);
  const RealNameQueryReply& reply = outcome.reply;
  dialog_.control<QTextEdit>("edt_rn_notice")->setPlainText(QString::fromStdString(reply.content));
  if (reply.process_node == "REAL_NAME_CFMD" || reply.process_node == "GOV_REAL_NAME_PROCESS") {
    dialog_.ask({.text = reply.tips, .size = {400, 300}, .captions = {"我知道了"}});
    leave();
  }
}

void RealNameView::onSubmitClick() {
  dialog_.report(LoginView::RealName, "real_name.submit.click");
  if (dialog_.textOf("edt_rn_name").empty()) return dialog_.ShowToast("请输入姓名信息");
  if (dialog_.textOf("edt_rn_id").empty()) return dialog_.ShowToast("请输入身份证信息");
  submit(std::nullopt);
}

void RealNameView::submit(const std::optional<CaptchaPageResult>& captcha) {
  const Identity identity{dialog_.textOf("edt_rn_name"), dialog_.textOf("edt_rn_id")};
  dialog_.submit(RealNameSubmitThread(dialog_.context(), held_.reply, identity, captcha),
                 [this](const Outcome<RealNameSubmitReply>& outcome) {
                   reportSubmission(outcome);
                   if (!outcome.accepted()) return dialog_.ShowToast(kNetworkErrorText);
                   onVerdict(outcome.reply);
                 });
}

void RealNameView::reportSubmission(const Outcome<RealNameSubmitReply>& outcome) const {
  const RealNameSubmitReply& reply = outcome.reply;
  const bool answered = outcome.accepted() || outcome.ending == Ending::Rejected;
  const bool taken = outcome.accepted() && reply.code == kRealNameOk;
  JsonValue properties = JsonObject({{"result", taken},
                                     {"code", answered ? reply.code : -1},
                                     {"error_msg", answered ? reply.message : "网络错误"}});
  if (taken && reply.is_captcha) properties["captcha"] = true;
  ReportEvent("real_name.submit.result", dialog_.times(LoginView::RealName).withCosts(properties));
}

void RealNameView::onVerdict(const RealNameSubmitReply& reply) {
  if (reply.code != kRealNameOk) {
    dialog_.ask({.text = reply.message, .size = {400, 206}, .captions = {"确定"}});
    return;
  }
  if (reply.is_captcha) {
    const auto solved = dialog_.runCaptchaPage(reply.captchaPageAddress(),
                                               held_.route->captchaLoginType, "real_name");
    if (solved) submit(solved);
    return;
  }
  dialog_.ask({.text = reply.content, .size = {400, 280}, .captions = {"确定"}});
  const std::string& verdict = reply.deal_result;
  if (verdict == "SUCCESS" || verdict == "MINORS_SUCCESS") {
    dialog_.CompleteRealNameLogin(held_);
  } else if (verdict == "SUBMIT" || verdict == "LIMIT" || verdict == "FAIL" || verdict == "ABUSE") {
    leave();
  }
}

void RealNameView::contactCustomerService() {
  if (helpPage_.empty()) {
    dialog_.ask({.title = "注意事项", .text = kAdvice, .size = {540, 400}, .captions = {"确认"}});
    return;
  }
  reportBare("real_name.helper.click");
  openExternalLink(helpPage_);
}

void RealNameView::confirmLeaving() {
  dialog_.reportSinceOpen("login.close.click", "5");
  reportBare("real_name.quit_message_box.show");
  const auto answer =
      dialog_.ask({.text = "实名认证通过后方可进入游戏是否要退出认证并返回账号登录页面",
                   .size = {360, 200},
                   .captions = {"确认退出", "继续认证"},
                   .defaultIndex = 1});
  if (answer == 1) reportBare("real_name.quit_message_box.continue");
  if (answer == 0) {
    reportBare("real_name.quit_message_box.quit");
    leave();
  }
}

}  // namespace gsk::launcher
