#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// Where the launcher keeps a game's files: below the user's private temporary folder, whatever the
// game's texts hold. Each call creates its folder, and gives none if that fails. Any thread.
namespace gsk::launcher {

/** gamecache_<game id> */
std::optional<std::filesystem::path> GameCacheFolder(std::string_view gameId);

/** gamecache_<game id>/<cacheDir> */
std::optional<std::filesystem::path> AccountCacheFolder(std::string_view gameId,
                                                        std::string_view cacheDir);

/** The browser's cache, for the game named in the launch block. */
std::optional<std::filesystem::path> BrowserCacheFolder();

/** True if the file is gone afterwards. */
bool DeleteFileIfExists(const std::filesystem::path& file);

}  // namespace gsk::launcher
