#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gsk::skin {

/** The bytes of files, by their bare names. */
using Files = std::map<std::string, std::string>;

/** Every file of a ZIP archive; none if it is damaged or `password` does not open an entry. */
std::optional<Files> readZip(std::string_view archive, const std::string& password);

}  // namespace gsk::skin
