#include "launcher/login/native/views/phone_view.h"

#include <QPushButton>

#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/login/login_result.h"
#include "launcher/login/native/captcha_round.h"
#include "launcher/login/native/menus.h"
#include "launcher/login/native/native_login_dialog.h"

namespace gsk::launcher {
namespace {

constexpr int kSecondsBetweenCodes = 60;
constexpr QPoint kCountryMenuAt(50, 151);
/** The register view's title moves the fields down. */
constexpr QPoint kRegisterOffset(0, 25);
constexpr char kNoNumberText[] = "请输入手机号";

}  // namespace

using namespace reply_code;

PhoneView::PhoneView(CNativeLoginDlg& dialog)
    : dialog_(dialog),
      consent_(dialog, ConsentRow::Place::Phone),
      countdown_(dialog.addTimer(std::chrono::seconds(1), [this] { countDown(); })) {
  setRegistering(false);
  dialog_.onSubmit("btn_send_code", [this] { OnSendCodeClick(); });
  dialog_.onSubmit("btn_sj_login", [this] { OnCodeLoginClick(); }, {"editCode"});
  dialog_.onClick("btn_phone_quhao", [this] { openCountryMenu(); });
  dialog_.onClick("btn_to_zm",
                  [this] { leaveForAccountView("phone_login.switch_account.click", "2"); });
  dialog_.onClick("register_back_btn",
                  [this] { leaveForAccountView("register_login.back_account.click", "1"); });
  dialog_.onClick("btn_sj_back", [this] {
    ResetSendCodeButton();
    dialog_.qrView().ShowQrView(LoginView::Phone);
    dialog_.report(LoginView::Phone, "phone_login.switch_qr.click");
  });
}

void PhoneView::enter(const char* type) {
  setRegistering(false);
  dialog_.enterView(LoginView::Phone, type);
}

void PhoneView::ShowRegisterView() {
  setRegistering(true);
  dialog_.clearFields({"editPhone", "editCode"});
  dialog_.enterView(LoginView::Phone, nullptr, "register_login.window.show");
}

void PhoneView::setRegistering(bool registering) {
  registering_ = registering;
  consent_.setPlace(registering ? ConsentRow::Place::Register : ConsentRow::Place::Phone);
  dialog_.control("registertitle")->setVisible(registering);
  dialog_.control("register_back_btn")->setVisible(registering);
  dialog_.control("btn_sj_back")->setVisible(!registering);
  dialog_.control("btn_to_zm")->setVisible(!registering);
  dialog_.control<QPushButton>("btn_sj_login")->setText(registering ? "注册并登录" : "登录/注册");
}

std::string PhoneView::eventId(const char* step) const {
  return (registering_ ? "register_login." : "phone_login.") + std::string(step);
}

void PhoneView::leaveForAccountView(const char* eventId, const char* type) {
  dialog_.report(LoginView::Phone, eventId);
  ResetSendCodeButton();
  dialog_.enterView(LoginView::Account, type);
}

void PhoneView::fetchCountries() {
  dialog_.fetch(CountryListThread(dialog_.context()), [this](const auto& outcome) {
    if (!outcome.accepted()) return dialog_.ShowToast(kNetworkErrorText);
    countries_ = outcome.reply.country_list;
  });
}

void PhoneView::openCountryMenu() {
  auto* menu = new CCountryMenuDlg(dialog_, countries_, [this](const std::string& callingCode) {
    callingCode_ = callingCode;
    dialog_.control<QPushButton>("btn_phone_quhao")
        ->setText(QString::fromStdString("+" + callingCode));
  });
  menu->popUp(registering_ ? kCountryMenuAt + kRegisterOffset : kCountryMenuAt);
}

void PhoneView::OnSendCodeClick() {
  dialog_.report(LoginView::Phone, eventId("send_otp.click"));
  if (!consent_.obtain()) return;
  const PhoneNumber phone{callingCode_, dialog_.textOf("editPhone")};
  if (phone.number.empty()) return dialog_.ShowToast(kNoNumberText);
  sendCode(phone, std::nullopt);
}

void PhoneView::sendCode(const PhoneNumber& phone, const std::optional<SolvedCaptcha>& captcha) {
  dialog_.submit(OtpSendThread(dialog_.context(), phone, captcha),
                 [this, phone](const auto& outcome) { onCodeSent(phone, outcome); });
}

void PhoneView::onCodeSent(const PhoneNumber& phone, const Outcome<OtpSendReply>& outcome) {
  if (!outcome.accepted()) return dialog_.ShowToast(kNetworkErrorText);
  const OtpSendReply& reply = outcome.reply;
  if (!reply.captcha_key.empty()) captchaKey_ = reply.captcha_key;

  if (reply.code == kSendCodeCaptcha) {
    StartCaptchaRound(dialog_, CaptchaPurpose::OneTimeCode,
                      [this, phone](const auto& solved) { sendCode(phone, solved); });
  } else if (reply.code != kOk) {
    dialog_.ShowToast(SendCodeErrorText(reply.code, reply.message));
  } else {
    if (dialog_.view() == LoginView::Phone) dialog_.control("editCode")->setFocus();
    dialog_.control("btn_send_code")->setEnabled(false);
    secondsLeft_ = kSecondsBetweenCodes;
    countdown_->start();
  }
}

void PhoneView::countDown() {
  if (--secondsLeft_ == 0) return ResetSendCodeButton();
  dialog_.control<QPushButton>("btn_send_code")->setText(QString("重新发送(%1)").arg(secondsLeft_));
}

void PhoneView::ResetSendCodeButton() {
  countdown_->stop();
  auto* button = dialog_.control<QPushButton>("btn_send_code");
  button->setEnabled(true);
  button->setText("发送验证码");
}

void PhoneView::OnCodeLoginClick() {
  const auto reportClick = [this](const char* type) {
    dialog_.report(LoginView::Phone, eventId("login.click"), type);
  };
  const auto turnDown = [&](const char* type, const char* text) {
    reportClick(type);
    dialog_.ShowToast(text);
  };
  const CodeCredentials credentials{
      {callingCode_, dialog_.textOf("editPhone")}, dialog_.textOf("editCode"), captchaKey_};
  if (credentials.phone.number.empty()) return turnDown("1", kNoNumberText);
  if (credentials.code.empty()) return turnDown("2", "请输入手机号验证码");
  if (credentials.captchaKey.empty()) return turnDown("3", "请发送验证码");
  if (consent_.obtain(reportClick)) logIn(credentials, std::nullopt);
}

void PhoneView::logIn(const CodeCredentials& credentials,
                      const std::optional<SolvedCaptcha>& captcha) {
  const LoginContext& context = dialog_.context();
  const Exchange<LoginReply> exchange = OtpLoginThread(context, credentials, captcha);
  if (captcha) {
    ReportLoginEvent(context.openTime, "login.otp_login_need_captcha.api", exchange.call.url,
                     "EM_OTP_LOGIN");
  }
  dialog_.submit(exchange,
                 [this, credentials](const auto& outcome) { onReply(credentials, outcome); });
}

void PhoneView::onReply(const CodeCredentials& credentials, const Outcome<LoginReply>& outcome) {
  const std::string resultEvent = eventId("result.api");
  if (!outcome.accepted()) {
    JsonValue failure = outcome.ending == Ending::NotSent
                            ? JsonObject({{"error", "http post failed"}})
                            : JsonObject({{"error_msg", DescribeFailure(outcome)}});
    failure["result"] = false;
    ReportEvent(resultEvent, dialog_.times(LoginView::Phone).withCosts(failure));
    return dialog_.ShowToast("网络错误,请重试！");
  }
  LoginAttempt attempt{&kCodeRoute, outcome.reply, kPlatformOneTimeCode, resultEvent};
  if (outcome.reply.code == kSendCodeCaptcha || outcome.reply.code == kCodeLoginCaptcha) {
    attempt.startCaptcha = [this, credentials] {
      StartCaptchaRound(dialog_, CaptchaPurpose::OneTimeCode,
                        [this, credentials](const auto& solved) { logIn(credentials, solved); });
    };
  }
  dialog_.OnLoginReply(attempt);
}

}  // namespace gsk::launcher
