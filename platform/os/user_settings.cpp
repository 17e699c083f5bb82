#include "platform/os/user_settings.h"

#include "platform/os/files.h"
#include "platform/os/safe_name.h"

namespace gsk::os {
namespace {

std::filesystem::path fileOf(std::string_view group, std::string_view name) {
  return userConfigFolder() / "gsk" / safePathComponent(group) / safePathComponent(name);
}

}  // namespace

std::optional<std::string> readUserSetting(std::string_view group, std::string_view name) {
  return readFile(fileOf(group, name));
}

bool writeUserSetting(std::string_view group, std::string_view name, std::string_view value) {
  return replaceFile(fileOf(group, name), value);
}

}  // namespace gsk::os
