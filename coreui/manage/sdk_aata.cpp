#include "coreui/manage/sdk_aata.h"

#include <nlohmann/json.hpp>

#include "common/account/sdk_config.h"
#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/qt/net/event_request.h"

namespace gsk::coreui {

SdkAata& SdkAata::instance() {
  static Immortal<SdkAata> data;
  return *data;
}

SdkValues SdkAata::values() const {
  const std::lock_guard lock(mutex_);
  return values_;
}

void SdkAata::set(std::string SdkValues::*field, std::string text) {
  const std::lock_guard lock(mutex_);
  values_.*field = std::move(text);
}

void SdkAata::setLanguage(const std::string& code) {
  LOG_INFO("setLanguage:{}", code);
  set(&SdkValues::language, code);
}

void SdkAata::setConfig(const ProtocolConfig& config) {
  LOG_INFO("setConfig region:{}", config.region);
  const bool china = config.region == "cn";
  const bool knownRegion = china || config.region == "sg";
  {
    const std::lock_guard lock(mutex_);
    values_.protocolConfig = config;
    if (!knownRegion) return;
    values_.regionType = china ? RegionType::Cn : RegionType::Sg;
    values_.chinaRegion = china;
  }
  setLanguage(china ? "zh-cn" : "en-us");
}

void SdkAata::setServerType(int serverType) {
  const std::lock_guard lock(mutex_);
  values_.serverType = serverType;
  selectEnvironment(environmentName(serverType));
}

void SdkAata::ParseConfig() {
  const auto file =
      readSdkConfig(values().overseas() ? kViradConfig : kZksdkConfig, "open VerifySign file fail");
  if (!file) return;

  const std::lock_guard lock(mutex_);
  configs_.clear();
  if (const Json& configs = member(*file, "configs"); configs.is_object()) {
    for (const auto& [name, entry] : configs.items()) {
      configs_[name] = {.verifySign = boolMember(entry, "verifySign").value_or(true),
                        .publicKey = textMember(entry, "publicKey").value_or("")};
    }
  }
  selectEnvironment("prod");
}

void SdkAata::selectEnvironment(std::string_view name) {
  if (const auto found = configs_.find(name); found != configs_.end()) {
    values_.environment = found->second;
  }
}

}  // namespace gsk::coreui
