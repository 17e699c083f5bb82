#include "common/base/settings.h"

#include <ini.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/base/text.h"
#include "common/base/url.h"
#include "platform/os/environment.h"
#include "platform/os/files.h"
#include "platform/os/module.h"

namespace gsk {
namespace {

void configureParser() {
  ini_max_line = 16384;               // a public key takes one line
  ini_allow_inline_comments = false;  // a password may hold ";"
  ini_allow_multiline = false;
}

Settings readShippedSettings() {
  Settings settings;
  settings.overlay(os::moduleFolder() / "gsk.ini");
  const std::string file = os::environmentValue("GSK_SETTINGS").value_or("");
  if (!file.empty()) settings.overlay(file);
  return settings;
}

}  // namespace

const Settings& Settings::instance() {
  static Immortal<Settings> settings(readShippedSettings());
  return *settings;
}

bool Settings::overlay(const std::filesystem::path& file) {
  static std::once_flag configured;
  std::call_once(configured, configureParser);

  const auto text = os::readFile(file);
  if (!text) {
    LOG_ERROR("cannot read the settings file {}", file.string());
    return false;
  }
  const auto store = [](void* values, const char* section, const char* name, const char* value) {
    (*static_cast<Values*>(values))[{section, name}] = textOf(value);
    return 1;
  };
  Values changed = values_;
  if (const int badLine = ini_parse_string(text->c_str(), store, &changed)) {
    LOG_ERROR("{}, line {}: not a section, a setting or a comment; the file is ignored",
              file.string(), badLine);
    return false;
  }
  values_ = std::move(changed);
  return true;
}

std::optional<std::string> Settings::value(std::string_view section, std::string_view name) const {
  const auto found = values_.find({std::string(section), std::string(name)});
  if (found == values_.end() || found->second.empty()) return std::nullopt;
  return found->second;
}

std::optional<std::string> Settings::host(std::string_view service) const {
  auto address = value("hosts", service);
  if (!address) address = value("hosts", "default");
  if (!address) {
    LOG_ERROR("no address for this service: set \"{}\" or \"default\" under [hosts] in gsk.ini",
              service);
    return std::nullopt;
  }
  while (address->ends_with('/')) address->pop_back();
  return address;
}

std::optional<std::string> Settings::key(std::string_view name) const {
  auto key = value("keys", name);
  if (!key) LOG_ERROR("a key is missing: set \"{}\" under [keys] in gsk.ini", name);
  return key;
}

bool Settings::trustsOrigin(std::string_view address) const {
  const std::string origin = originOf(address);
  const auto listed = split(value("pages", "trusted_origins").value_or(""), ' ');
  return !origin.empty() &&
         std::ranges::any_of(listed, [&](const auto& entry) { return originOf(entry) == origin; });
}

}  // namespace gsk
