// The part of ConfigController that builds what pages and services are sent.

#include <algorithm>

#include <QUrlQuery>

#include "common/account/mmkv_util.h"
#include "common/base/log.h"
#include "common/base/settings.h"
#include "common/base/text.h"
#include "common/base/url.h"
#include "common/qt/qt_text.h"
#include "webview/core/config/config_controller.h"
#include "webview/core/strict_json.h"

namespace gsk::glasswing {
namespace {

constexpr char kPlatform[] = "Windows";

/** A key of the support page's user information, and the game's name for it. */
constexpr std::pair<const char*, const char*> kRoleKeyMap[] = {
    {"uid", "roleId"},           {"role_id", "roleId"},       {"nickname", "roleName"},
    {"game_level", "roleLevel"}, {"server_id", "serverName"}, {"game_version", "clientVersion"},
};

void addQueryItem(QUrl& url, std::string_view name, std::string_view value) {
  QString query = url.query(QUrl::FullyEncoded);
  if (!query.isEmpty()) query += '&';
  url.setQuery(query + toQString(percentEncode(name) + '=' + percentEncode(value)));
}

void AppendTargetParams(QUrl& url, const FunctionEntry& target, const GameSettings& settings) {
  const std::map<std::string, std::pair<std::string, std::string>> items = {
      {"language", {"lang", settings.language}},
      {"platform", {"platform", kPlatform}},
      {"server", {"server", settings.server}},
      {"channel", {"channel", std::to_string(settings.channel)}},
      {"subChannel", {"subChannel", settings.subChannel}},
  };
  for (const std::string& name : target.params) {
    const auto item = items.find(name);
    if (item == items.end() || QUrlQuery(url).hasQueryItem(toQString(name))) continue;
    addQueryItem(url, item->second.first, item->second.second);
  }
}

void fillPlaceholder(std::string& text, const std::string& name, std::string_view value) {
  text = replaceAll(text, '{' + name + '}', percentEncode(value));
}

std::optional<std::string> placeholderText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
  if (value.is_number_integer()) return value.dump();
  if (value.is_number_float()) return fmt::format("{:f}", value.get<float>());
  return std::nullopt;
}

std::string fillPlaceholders(std::string text, const Json& params) {
  for (const auto& param : params.items()) {
    if (const auto value = placeholderText(param.value())) {
      fillPlaceholder(text, param.key(), *value);
    }
  }
  return text;
}

std::map<std::string, std::string> roleValuesOf(const Json& role) {
  std::map<std::string, std::string> values;
  for (const auto& [key, roleKey] : kRoleKeyMap) {
    values[key] = role.contains(roleKey) ? role.at(roleKey).get<std::string>() : "";
  }
  return values;
}

}  // namespace

QUrl ConfigController::GetBulletinUrl(const std::string& type) const {
  const std::lock_guard lock(mutex_);
  const auto found = bulletin_.targets.find(type);
  if (found == bulletin_.targets.end()) return {};
  QUrl url(toQString(found->second.entry));
  addQueryItem(url, "platform", kPlatform);
  addQueryItem(url, "n7_token", settings_.playerToken);
  AppendTargetParams(url, found->second, settings_);
  return url;
}

QUrl ConfigController::GetBulletinVersionUrl(const std::string& type) const {
  const std::lock_guard lock(mutex_);
  const auto found = bulletin_.targets.find(type);
  if (found == bulletin_.targets.end()) {
    LOG_WARN("[GetBulletinVersionUrl] Can not find this type");
    return {};
  }
  const FunctionEntry& target = found->second;
  if (settings_.subChannel.empty() && std::ranges::count(target.params, "subChannel")) return {};

  QUrl url(toQString(bulletin_.host));
  url.setPath("/bulletin/v2/info");
  addQueryItem(url, "code", bulletin_.app_code);
  addQueryItem(url, "type", std::to_string(target.type));
  AppendTargetParams(url, target, settings_);
  return url;
}

QUrl ConfigController::GetWebPortalUrl(const std::string& target, const std::string& params) const {
  const std::lock_guard lock(mutex_);
  const auto found = webPortal_.targets.find(target);
  if (found == webPortal_.targets.end()) return {};

  std::string text = found->second.entry;
  try {
    if (!params.empty()) text = fillPlaceholders(text, parseStrictly(params));
  } catch (const std::exception& error) {
    LOG_ERROR("target is invalid with {}! {}", error.what(), params);
    return {};
  }
  QUrl url(toQString(text));
  addQueryItem(url, "n7_token", settings_.playerToken);
  AppendTargetParams(url, found->second, settings_);
  return url;
}

QUrl ConfigController::GetCustomerServiceUrl(const std::string& roleInformation) {
  const std::lock_guard lock(mutex_);
  try {
    customerServiceRoleValues_ = roleValuesOf(parseStrictly(roleInformation));
  } catch (const std::exception& error) {
    LOG_ERROR("config is invalid with {}! {}", error.what(), roleInformation);
    return {};
  }
  if (!isSupportedLanguage(settings_.language)) {
    LOG_ERROR("HelpShiftLanguaneMap not contains language: {}", settings_.language);
    return {};
  }

  std::string text =
      settings_.region == "cn" ? cnCustomerServiceUrl_ : customerService_.customerServiceUrl;
  fillPlaceholder(text, "platform", kPlatform);
  fillPlaceholder(text, "n7token", settings_.playerToken);
  fillPlaceholder(text, "lang", settings_.language);
  fillPlaceholder(text, "serverId", settings_.server);
  return QUrl(toQString(text));
}

QUrl ConfigController::GetUnreadMessageUrl(const std::string& uid) const {
  const std::lock_guard lock(mutex_);
  if (customerService_.helpshift_domain.empty()) return {};
  // Without a host the request fails as it would without a network.
  QUrl url(toQString(fmt::format("{}/v1/{}/console/messages/unread",
                                 Settings::instance().host("customer_support").value_or(""),
                                 percentEncode(customerService_.helpshift_domain))));
  addQueryItem(url, "app_id", customerService_.helpshift_app_id);
  addQueryItem(url, "uid", uid);
  return url;
}

std::string ConfigController::GetHelpshiftApiKey() const {
  const std::lock_guard lock(mutex_);
  return customerService_.helpshift_api_key;
}

std::string ConfigController::GetCustomerServiceUserInfo() const {
  MmkvUtil& stores = MmkvUtil::instance();
  Json info = {{"platform", kPlatform},
               {"pellucor_id", stores.getString(kViradLoginCache, "pellucor_id")},
               {"file_format", stores.getString(kViradLoginCache, "pv_vip")}};
  const std::lock_guard lock(mutex_);
  info.update(Json(customerServiceRoleValues_));
  info["game_name"] = customerService_.game_name;
  info["language"] = settings_.language;
  return compactJson(info);
}

}  // namespace gsk::glasswing
