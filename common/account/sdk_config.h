#pragma once

#include <optional>
#include <string_view>

#include "common/base/config_files.h"
#include "common/base/json.h"

namespace gsk {

/** The object in a signed configuration beside this binary; empty if its text is no JSON object.
 *  None, and a log line, if the file fails its check or is missing (then the line is
 * `whenMissing`).
 */
std::optional<Json> readSdkConfig(const ConfigFile& config, std::string_view whenMissing);

}  // namespace gsk
