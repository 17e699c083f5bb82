#pragma once

#include <functional>

#include "accountsdk/core/net/reply_records.h"

namespace gsk::zksdk {

/** The web captcha, which the core UI shows in the bridge's host. Each captcha answers its
 *  request exactly once: with the page's first result (a failure when it cannot be shown), or with
 * a failure when a newer captcha takes its place. Plugin thread. */
class CaptchaWebAssist {
 public:
  using Callback = std::function<void(const CaptchaResult&)>;

  static CaptchaWebAssist& instance();

  void showCaptcha(const BasicCaptcha& captcha, Callback callback);

  /** The page's message, on a thread of the bridge. */
  static void onSendMsgToNative(const char* msgType, const char* msgData);

 private:
  void onMessage(const QString& msgType, const QString& msgData);
  void answer(const CaptchaResult& result);

  Callback callback_;
};

/** The text handed to the core UI for a captcha. */
QByteArray captchaRequestText(const BasicCaptcha& captcha);

}  // namespace gsk::zksdk
