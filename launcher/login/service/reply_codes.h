#pragma once

// The login service's codes that steer a login. Those that only choose a text are in error_texts.
namespace gsk::launcher::reply_code {

inline constexpr int kOk = 0;
/** Stands in for the code of a reply that cannot be read. */
inline constexpr int kUnreadable = -9999;
inline constexpr int kTokenExpired = -101;

inline constexpr int kQrWaiting = 122022;
inline constexpr int kQrExpired = 122023;
inline constexpr int kQrScanned = 122024;

inline constexpr int kPasswordCaptcha = 200000;
inline constexpr int kSendCodeCaptcha = 200006;
inline constexpr int kCodeLoginCaptcha = 200007;

inline constexpr int kConfirmDevice = 500067;
inline constexpr int kBindPhone = 500091;
inline constexpr int kAccountClosed = 500100;
inline constexpr int kAccountClosing = 500101;

/** The anti-addiction rules keep the player out. 500036 is not one of these. */
constexpr bool isPlayLimit(int code) {
  return code == 500034 || code == 500035 || code == 500037 || code == 500038;
}

}  // namespace gsk::launcher::reply_code
