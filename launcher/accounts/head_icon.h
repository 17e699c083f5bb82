#pragma once

#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <string>

namespace gsk::launcher {

/** Where an account's avatar is kept: a file of "HeadIcon" in `folder`, which is created. Empty if
 *  the address has no "/". */
std::string GetHeadIconPath(const std::filesystem::path& folder, int64_t uid,
                            const std::string& gameOpenId, const std::string& faceUrl);

/** Downloads the picture and replaces `file` with a round PNG of 50 by 50 pixels, whatever its name
 *  ends in. The old file stays until then. True if the download succeeded. Blocks; any thread. */
bool MakeRoundHeadIcon(const std::string& faceUrl, const std::filesystem::path& file,
                       std::stop_token stop = {});

}  // namespace gsk::launcher
