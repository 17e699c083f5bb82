#include "accountsdk/core/manage/zksdk_data.h"

#include <nlohmann/json.hpp>

#include "common/account/mmkv_util.h"
#include "common/account/sdk_config.h"
#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/base/redact.h"

namespace gsk::zksdk {

QZksdkData& QZksdkData::instance() {
  static Immortal<QZksdkData> data;
  return *data;
}

std::string QZksdkData::text(std::string Texts::*field) const {
  const std::lock_guard lock(mutex_);
  return texts_.*field;
}

void QZksdkData::setText(std::string Texts::*field, std::string value) {
  const std::lock_guard lock(mutex_);
  texts_.*field = std::move(value);
}

void QZksdkData::setSdkInitStatus(InitStatus status) {
  initStatus_ = status;
  LOG_INFO("SdkInitStatus:{}", static_cast<int>(status));
}

void QZksdkData::setLoginStatus(LoginStatus status) {
  loginStatus_ = status;
  LOG_INFO("LoginStatus:{}", static_cast<int>(status));
}

void QZksdkData::setExtraConfig(std::string_view json) {
  const auto object = parseJsonObject(json);
  if (!object) return;
  if (const auto path = textMember(*object, "sdk_data_path")) setText(&Texts::sdkDataPath, *path);
}

void QZksdkData::setToken(std::string token) {
  rememberSecret(token);
  setText(&Texts::token, std::move(token));
}

void QZksdkData::mirrorLoginCache() {
  MmkvUtil& stores = MmkvUtil::instance();
  std::string account = stores.getString(kLoginCache, "user_account");
  std::string accountId = stores.getString(kLoginCache, kAccountIdName);
  const std::lock_guard lock(mutex_);
  texts_.cachedAccount = std::move(account);
  texts_.cachedAccountId = std::move(accountId);
}

LauncherValues QZksdkData::launcherValues() const {
  const std::lock_guard lock(mutex_);
  return launcher_;
}

void QZksdkData::setLauncherValues(LauncherValues values) {
  rememberSecret(values.token);
  rememberSecret(values.deviceToken);
  const std::lock_guard lock(mutex_);
  launcher_ = std::move(values);
}

void QZksdkData::clearLauncherLogin() {
  const std::lock_guard lock(mutex_);
  launcher_.token.clear();
  launcher_.phone.clear();
}

std::pair<int, std::string> QZksdkData::getLoginResult() const {
  const std::lock_guard lock(mutex_);
  return {loginResultCode_, texts_.grantCode};
}

void QZksdkData::setLoginResultCode(int code) {
  const std::lock_guard lock(mutex_);
  loginResultCode_ = code;
}

void QZksdkData::setGrantCode(std::string code) {
  rememberSecret(code);
  setText(&Texts::grantCode, std::move(code));
}

std::string QZksdkData::getExtraValue(const std::string& accountId) const {
  const std::lock_guard lock(mutex_);
  const auto found = deviceTokens_.find(accountId);
  return found == deviceTokens_.end() ? "" : found->second;
}

void QZksdkData::setExtraValue(const std::string& accountId, std::string deviceToken) {
  rememberSecret(deviceToken);
  const std::lock_guard lock(mutex_);
  deviceTokens_[accountId] = std::move(deviceToken);
}

double QZksdkData::getScaleFactor() const {
  const std::lock_guard lock(mutex_);
  return scaleFactor_;
}

void QZksdkData::setSkinInfo(int mode, int width, int height, double scale) {
  const std::lock_guard lock(mutex_);
  skinMode_ = mode;
  windowWidth_ = width;
  windowHeight_ = height;
  scaleFactor_ = scale;
}

void QZksdkData::ParseConfig() {
  const auto config = readSdkConfig(kZksdkConfig, "open sdk_zksdk_config file fail");
  if (!config) return;
  const std::lock_guard lock(mutex_);
  if (config->contains("packageName")) {
    texts_.packageName = textMember(*config, "packageName").value_or("");
    tapTapBuild_ = texts_.packageName == "pc.tap";
  }
  if (const Json& subChannel = member(*config, "subChannel"); !subChannel.is_null()) {
    texts_.tapTapClientId = textMember(subChannel, "client_id").value_or("");
  }
}

void QZksdkData::setUserBasicInfo(UserBasicInfo info) {
  LOG_INFO("info.isMinor:{}", info.isMinor);
  setRecord(&Records::userBasicInfo, std::move(info));
}

void QZksdkData::clearUserData() {
  setUserBasicInfo({});
  {
    const std::lock_guard lock(mutex_);
    records_.grantInfo = {};
    records_.loginInfo = {};
    texts_.token.clear();
    texts_.grantCode.clear();
    loginResultCode_ = -1;
  }
  loginStep_ = 0;
  loginMethod_ = -1;
}

void QZksdkData::clearStartReplies() {
  const std::lock_guard lock(mutex_);
  records_.appConfig = {};
  records_.serverTime = {};
}

void QZksdkData::clearAppData() {
  setAppCode("");
  clearStartReplies();
}

void QZksdkData::reset() {
  clearAppData();
  clearUserData();
  setSdkInitStatus(InitStatus::None);
}

void QZksdkData::resetForNextStart() {
  clearStartReplies();
  clearUserData();
  // Whatever the ended start's last replies made of the status, the new start is only beginning.
  setSdkInitStatus(InitStatus::Starting);
}

}  // namespace gsk::zksdk
