#include "webview/core/config/config_controller.h"

#include <algorithm>

#include "common/account/mmkv_util.h"
#include "common/base/config_files.h"
#include "common/base/log.h"
#include "common/base/redact.h"
#include "common/base/settings.h"
#include "common/base/url.h"
#include "common/qt/qt_text.h"
#include "platform/os/module.h"
#include "webview/core/event_log.h"
#include "webview/core/strict_json.h"
#include "webview/windows/miniwebview/mini_web_view_config.h"

namespace gsk::glasswing {
namespace {

constexpr std::string_view kSupportedLanguages[] = {"zh-cn", "en-us", "ja-jp", "ko-kr", "zh-tw",
                                                    "es-mx", "pt-br", "fr-fr", "de-de", "ru-ru",
                                                    "it-it", "id-id", "th-th", "vi-vn"};

bool isKnownRegion(std::string_view region) {
  return region == "cn" || region == "sg";
}

/** `label` is what the log calls the file. */
std::optional<std::string> readVerified(const ConfigFile& file, std::string_view label) {
  SignedText content = readSignedFile(file.in(os::moduleFolder()), file.family);
  switch (content.status) {
    case SignedText::Status::Verified:
      return std::move(content.text);
    case SignedText::Status::Missing:
      LOG_ERROR("Can not find encrypted {}!", label);
      break;
    case SignedText::Status::Tampered:
      LOG_ERROR("The {} is tampered!", label);
      break;
  }
  return std::nullopt;
}

PreloadList preloadsOf(const Targets& targets) {
  PreloadList list;
  for (const auto& [name, target] : targets) {
    if (target.need_preload) list.push_back({name, QUrl(toQString(target.entry))});
  }
  return list;
}

bool isReady(const FunctionEntry& target, const GameSettings& settings) {
  return std::ranges::none_of(target.params, [&](const std::string& name) {
    return (name == "language" && settings.language.empty()) ||
           (name == "server" && settings.server.empty()) ||
           (name == "subChannel" && settings.subChannel.empty());
  });
}

}  // namespace

bool ConfigController::isSupportedLanguage(std::string_view language) {
  return std::ranges::count(kSupportedLanguages, language) > 0;
}

void ConfigController::LoadAll() {
  const std::lock_guard lock(mutex_);
  const auto load = [this](const ConfigFile& file, std::string_view label, auto read) {
    try {
      if (const auto text = readVerified(file, label)) (this->*read)(parseStrictly(*text));
    } catch (const std::exception& error) {
      LOG_ERROR("Parse config failed! {}", error.what());
    }
  };

  load(kWebviewConfig, "config data", &ConfigController::ReadWebviewConfig);
  const bool givenByGame = !bulletin_.app_code.empty() && !bulletin_.host.empty();
  if (!givenByGame) load(kBulletinConfig, "config data", &ConfigController::ReadBulletinConfig);
  load(kCustomerServiceConfig, "CustomerServiceConfig",
       &ConfigController::ReadCustomerServiceConfig);
  load(kWebPortalConfig, "WebPortalConfig", &ConfigController::ReadWebPortalConfig);
  MmkvUtil::instance().init({}, settings_.sdkDataPath);
}

void ConfigController::ReadWebviewConfig(const Json& content) {
  MiniWebViewConfig& styles = MiniWebViewConfig::instance();
  if (content.contains("mini_webview")) styles.SetDefaultStyleConfig(content.at("mini_webview"));
  if (content.contains("web_app")) styles.SetWebAppConfig(content.at("web_app"));
}

void ConfigController::ReadBulletinConfig(const Json& content) {
  bulletin_ = content.get<BulletinConfig>();
}

void ConfigController::ReadCustomerServiceConfig(const Json& content) {
  if (settings_.region == "cn") {
    content.at("app").at("customerServiceUrl").get_to(cnCustomerServiceUrl_);
  } else {
    customerService_ = content.get<CustomerServiceConfig>();
    rememberSecret(customerService_.helpshift_api_key);
  }
}

void ConfigController::ReadWebPortalConfig(const Json& content) {
  webPortal_ = {.targets = content.at("targets").get<Targets>()};
  webPortal_.default_share_path = content.value("default_share_path", "");
}

GameSettings ConfigController::settings() const {
  const std::lock_guard lock(mutex_);
  return settings_;
}

bool ConfigController::SetLanguage(const std::string& language) {
  if (!isSupportedLanguage(language)) {
    LOG_WARN("Set a language {} not int list.", language);
    return false;
  }
  const std::lock_guard lock(mutex_);
  settings_.language = language;
  return true;
}

bool ConfigController::SetRegion(const std::string& region) {
  if (!isKnownRegion(region)) {
    LOG_ERROR("Erorr region is {}", region);
    return false;
  }
  const std::lock_guard lock(mutex_);
  settings_.region = region;
  return true;
}

void ConfigController::SetServer(const std::string& server) {
  const std::lock_guard lock(mutex_);
  settings_.server = server;
  EventLogAssist::webPortal().SetGlobalProperty("subchannel", settings_.subChannel);
}

void ConfigController::SetPlayerToken(const std::string& token) {
  rememberSecret(token);
  // QUrl prints an address with some of its escapes undone, which is a third spelling.
  rememberSecret(QUrl(toQString("?" + percentEncode(token))).query().toStdString());
  const std::lock_guard lock(mutex_);
  settings_.playerToken = token;
}

void ConfigController::SetSdkDataPath(const std::string& path) {
  const std::lock_guard lock(mutex_);
  settings_.sdkDataPath = path;
}

bool ConfigController::SetupGlobalConfig(const std::string& env, const std::string& globalConfig,
                                         const std::string& businessConfig) {
  {
    const std::lock_guard lock(mutex_);
    settings_.environment = env;
  }
  try {
    if (!globalConfig.empty()) logParamsSet(applyGlobalConfig(parseStrictly(globalConfig)));
    if (!businessConfig.empty()) {
      const std::lock_guard lock(mutex_);
      ReadBulletinConfig(parseStrictly(businessConfig));
    }
    return true;
  } catch (const std::exception& error) {
    LOG_ERROR("Parse config failed! {}", error.what());
    return false;
  }
}

Json ConfigController::applyGlobalConfig(const Json& config) {
  const std::lock_guard lock(mutex_);
  const auto take = [&](const char* name, auto& setting) {
    if (config.contains(name)) config.at(name).get_to(setting);
    return config.contains(name);
  };

  Json report;
  take("region", settings_.region);
  if (take("channel", settings_.channel)) {
    EventLogAssist::webPortal().SetGlobalProperty("channel", std::to_string(settings_.channel));
    report["channel"] = settings_.channel;
  }
  if (take("subchannel", settings_.subChannel)) {
    EventLogAssist::webPortal().SetGlobalProperty("sub_channel", settings_.subChannel);
    report["sub_channel"] = settings_.subChannel;
  }
  take("disableTickEvent", settings_.disableTickEvent);
  return report;
}

std::string ConfigController::GetEventLogAppKey(std::string_view stream) const {
  const GameSettings now = settings();
  const std::string& env = now.environment;
  const bool test = env == "dev" || env == "staging" || env == "stable";
  if (!isKnownRegion(now.region) || (!test && env != "prod")) return {};
  return Settings::instance()
      .key(fmt::format("glasswing_{}_events_{}_{}", stream, test ? "test" : "prod", now.region))
      .value_or("");
}

std::set<std::string> ConfigController::CollectTargetTypes() const {
  const std::lock_guard lock(mutex_);
  std::set<std::string> names;
  for (const auto& [name, target] : bulletin_.targets) names.insert(name);
  return names;
}

int ConfigController::GetTargetType(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  const auto found = bulletin_.targets.find(name);
  return found == bulletin_.targets.end() ? -1 : found->second.type;
}

std::string ConfigController::GetTargetName(int type) const {
  const std::lock_guard lock(mutex_);
  for (const auto& [name, target] : bulletin_.targets) {
    if (target.type == type) return name;
  }
  return {};
}

bool ConfigController::IsTargetReady(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  const auto found = bulletin_.targets.find(name);
  return found != bulletin_.targets.end() && isReady(found->second, settings_);
}

bool ConfigController::TargetUsesParam(const std::string& name,
                                       const std::string& parameter) const {
  const std::lock_guard lock(mutex_);
  const auto found = bulletin_.targets.find(name);
  return found != bulletin_.targets.end() &&
         std::ranges::count(found->second.params, parameter) > 0 &&
         isReady(found->second, settings_);
}

std::string ConfigController::GetNotificationCode() const {
  const std::lock_guard lock(mutex_);
  return bulletin_.notification_code;
}

int ConfigController::GetNotificationDelayMs() const {
  const std::lock_guard lock(mutex_);
  return bulletin_.notification_delay_ms;
}

bool ConfigController::IsRedDotSyncEnabled() const {
  const std::lock_guard lock(mutex_);
  return bulletin_.sync_internal;
}

PreloadList ConfigController::CollectBulletinPreloads() const {
  const std::lock_guard lock(mutex_);
  return preloadsOf(bulletin_.targets);
}

PreloadList ConfigController::CollectWebPortalPreloads() const {
  const std::lock_guard lock(mutex_);
  return preloadsOf(webPortal_.targets);
}

std::string ConfigController::GetDefaultSharePath() const {
  const std::lock_guard lock(mutex_);
  return webPortal_.default_share_path;
}

}  // namespace gsk::glasswing
