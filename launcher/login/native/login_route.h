#pragma once

#include <functional>
#include <string>

#include "launcher/accounts/account_record.h"
#include "launcher/login/error_texts.h"
#include "launcher/login/native/login_frame.h"
#include "launcher/login/service/exchange.h"
#include "launcher/login/service/login_reply.h"

namespace gsk::launcher {

/** Where the three ways of logging in differ once the service has answered. */
struct LoginRoute {
  LoginView view;
  LoginWay way;
  LoginFamily errorTexts;
  /** See LoginReply::limitAlert. */
  int highestAlertingStatus;
  /** The member that explains a refusal by the anti-addiction rules. */
  std::string LoginReply::*playLimitText;
  /** The "type" with which the bind-phone view shows; null if this way never leads there. */
  const char* bindPhoneType;
  /** How the device notice and the captcha events name this way. */
  const char* deviceNoticeType;
  const char* captchaLoginType;
};

inline constexpr LoginRoute kQrRoute{.view = LoginView::Qr,
                                     .way = LoginWay::QrCode,
                                     .errorTexts = LoginFamily::QrCode,
                                     .highestAlertingStatus = 1,
                                     .playLimitText = &LoginReply::message,
                                     .bindPhoneType = "2",
                                     .deviceNoticeType = "qrlogin",
                                     .captchaLoginType = "qr_login"};

inline constexpr LoginRoute kPasswordRoute{.view = LoginView::Account,
                                           .way = LoginWay::Password,
                                           .errorTexts = LoginFamily::Password,
                                           .highestAlertingStatus = 2,
                                           .playLimitText = &LoginReply::limit_alert_message,
                                           .bindPhoneType = "1",
                                           .deviceNoticeType = "accountlogin",
                                           .captchaLoginType = "account_login"};

inline constexpr LoginRoute kCodeRoute{.view = LoginView::Phone,
                                       .way = LoginWay::OneTimeCode,
                                       .errorTexts = LoginFamily::OneTimeCode,
                                       .highestAlertingStatus = 1,
                                       .playLimitText = &LoginReply::message,
                                       .bindPhoneType = nullptr,
                                       .deviceNoticeType = "optlogin",
                                       .captchaLoginType = "phone_login"};

/** The service's answer to one try. */
struct LoginAttempt {
  const LoginRoute* route = nullptr;
  LoginReply reply;
  /** For "loginQRCodePlatform". */
  std::string platform;
  std::string resultEvent;
  /** Set where the code asks for a captcha: starts the round. */
  std::function<void()> startCaptcha;
};

/** For the "error_msg" of a login that got no usable reply. */
std::string DescribeFailure(const Transcript& failed);

}  // namespace gsk::launcher
