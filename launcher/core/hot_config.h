#pragma once

#include <optional>
#include <stop_token>
#include <string>

namespace gsk::launcher {

/** What the publisher can change for a game without an update. */
struct HotConfig {
  int loginType = 1;
};

/** Fetches it on the calling thread. None if the exchange failed or the answer is not JSON; a game
 *  that is not listed gets the defaults. */
std::optional<HotConfig> GetConfigInfoSync(const std::string& gameId, const std::stop_token& stop);

}  // namespace gsk::launcher
