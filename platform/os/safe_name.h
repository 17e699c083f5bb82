#pragma once

#include <string>
#include <string_view>

namespace gsk::os {

/** Turns outside text into exactly one harmless path component: never empty, never "." or "..",
 *  without separators or control characters, and short enough for any file system. An ordinary
 *  name stays as it is, and different texts give different names. */
std::string safePathComponent(std::string_view text);

}  // namespace gsk::os
