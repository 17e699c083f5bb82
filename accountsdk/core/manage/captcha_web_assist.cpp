#include "accountsdk/core/manage/captcha_web_assist.h"

#include <nlohmann/json.hpp>

#include <QJsonDocument>
#include <QJsonObject>

#include "accountsdk/core/manage/sdk_event_log.h"
#include "accountsdk/core/manage/zksdk_assist.h"
#include "accountsdk/core/manage/zksdk_data.h"
#include "common/account/n7_core_ui.h"
#include "common/base/log.h"
#include "common/base/text.h"

namespace gsk::zksdk {
namespace {

constexpr char kResult[] = "web_captcha_result";

void logVerifyEvent(const char* name) {
  const int method = QZksdkData::instance().getLoginMethod();
  SdkEventLog::instance().logLoginEvent(
      method, name, {{"login_model", SdkEventLog::loginModel(method)}, {"data_source", "client"}});
}

CaptchaResult failed() {
  return {};
}

}  // namespace

CaptchaWebAssist& CaptchaWebAssist::instance() {
  static CaptchaWebAssist* const assist = new CaptchaWebAssist;
  return *assist;
}

QByteArray captchaRequestText(const BasicCaptcha& captcha) {
  return QJsonDocument(QJsonObject{{"success", QString::number(captcha.success)},
                                   {"challenge", captcha.challenge},
                                   {"gt", captcha.gt},
                                   {"new_captcha", captcha.new_captcha ? "true" : "false"}})
      .toJson();
}

void CaptchaWebAssist::showCaptcha(const BasicCaptcha& captcha, Callback callback) {
  // The request of the captcha that this one replaces ends now, as a failed one.
  answer(failed());
  callback_ = std::move(callback);
  N7CoreUi::instance().showCaptca(captchaRequestText(captcha).toStdString(), &onSendMsgToNative);
  QZksdkAssist::instance().showFrameWindow(false);
  logVerifyEvent("zk_c_manMachineVerify_start");
}

void CaptchaWebAssist::onSendMsgToNative(const char* msgType, const char* msgData) {
  LOG_INFO("msgType:{}", textOf(msgType));
  const QString type = QString::fromUtf8(textOf(msgType).c_str());
  const QString data = QString::fromUtf8(textOf(msgData).c_str());
  QZksdkAssist::instance().postToPluginThread([type, data] { instance().onMessage(type, data); });
  logVerifyEvent("zk_c_manMachineVerify_end");
}

void CaptchaWebAssist::onMessage(const QString& msgType, const QString& msgData) {
  if (msgType == kResult) {
    QZksdkAssist::instance().showFrameWindow(true);
    answer(parseCaptchaResult(msgData.toUtf8()));
  }
  // After kError the page stays until the player closes it, which ends with kResult.
}

void CaptchaWebAssist::answer(const CaptchaResult& result) {
  if (!callback_) return;
  const Callback callback = std::move(callback_);
  callback_ = nullptr;
  callback(result);
}

}  // namespace gsk::zksdk
