#include "webview/core/config/config_records.h"

#include "webview/core/strict_json.h"

namespace gsk::glasswing {

void from_json(const Json& json, FunctionEntry& entry) {
  json.at("entry").get_to(entry.entry);
  entry.type = json.value("type", 0);
  json.at("params").get_to(entry.params);
  entry.need_preload = json.value("need_preload", false);
}

void from_json(const Json& json, BulletinConfig& config) {
  json.at("app_code").get_to(config.app_code);
  json.at("host").get_to(config.host);
  json.at("targets").get_to(config.targets);
  json.at("reddot").at("sync_internal").get_to(config.sync_internal);
  config.notification_code = memberOr<std::string>(json, "notification_code");
  config.notification_delay_ms = memberOr<int>(json, "notification_delay_ms");
}

void from_json(const Json& json, CustomerServiceConfig& config) {
  const Json& page = json.at("configs");
  page.at("game_name").get_to(config.game_name);
  page.at("customerServiceUrl").get_to(config.customerServiceUrl);
  const Json& provider = json.at("helpshift");
  provider.at("helpshift_app_id").get_to(config.helpshift_app_id);
  provider.at("helpshift_domain").get_to(config.helpshift_domain);
  provider.at("helpshift_api_key").get_to(config.helpshift_api_key);
}

}  // namespace gsk::glasswing
