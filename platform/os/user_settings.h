#pragma once

#include <optional>
#include <string>
#include <string_view>

// Small named texts that the user's games share, whichever folder each is installed in.
// Each is the file gsk/<group>/<name> in the user's configuration folder.
namespace gsk::os {

std::optional<std::string> readUserSetting(std::string_view group, std::string_view name);
bool writeUserSetting(std::string_view group, std::string_view name, std::string_view value);

}  // namespace gsk::os
