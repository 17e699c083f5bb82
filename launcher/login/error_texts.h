#pragma once

#include <string>

#include "launcher/login/service/login_reply.h"

// What the player is told of a refusal. Each way of logging in has its own wording.
namespace gsk::launcher {

inline constexpr char kNetworkErrorText[] = "网络错误，请重试！";
inline constexpr char kNetworkTroubleText[] = "网络异常，稍后再试！";
inline constexpr char kTokenExpiredText[] = "您的登录态已过期,请重新登录";
inline constexpr char kAccountClosingText[] = "账户注销冷静期中";

enum class LoginFamily { Password, OneTimeCode, QrCode };

std::string LoginErrorText(LoginFamily family, int code);
std::string SendCodeErrorText(int code, const std::string& serviceMessage);
std::string AutoLoginErrorText(const AutoLoginReply& reply);
/** Short enough to stand over the code in the QR window. */
std::string QrWindowErrorText(int code);

}  // namespace gsk::launcher
