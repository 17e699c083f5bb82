#pragma once

#include <filesystem>

namespace gsk::glasswing {

/** Packs the regular files in and below `source` into a classic 32-bit ZIP archive. Links are not
 *  followed and a file that cannot be read is left out. False, with a log line, unless the archive
 *  is complete. Any thread. */
bool zipDirectory(const std::filesystem::path& source, const std::filesystem::path& archive);

}  // namespace gsk::glasswing
