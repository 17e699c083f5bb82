#include "launcher/core/util/cache_folders.h"

#include "common/base/log.h"
#include "launcher/core/launch_params.h"
#include "platform/os/files.h"
#include "platform/os/safe_name.h"

namespace gsk::launcher {
namespace fs = std::filesystem;
namespace {

constexpr char kBrowserFolder[] = "VeRuzArodezu";

std::optional<fs::path> folderIn(const std::optional<fs::path>& parent, std::string_view name) {
  if (!parent || name.empty()) return parent;
  fs::path folder = *parent / os::safePathComponent(name);
  if (os::createPrivateFolder(folder)) return folder;
  LOG_ERROR("cannot create the folder {}", folder.string());
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> GameCacheFolder(std::string_view gameId) {
  const auto temp = os::privateTempFolder();
  if (!temp) LOG_ERROR("no private temporary folder: the game's cache cannot be kept");
  return folderIn(temp, "gamecache_" + std::string(gameId));
}

std::optional<fs::path> AccountCacheFolder(std::string_view gameId, std::string_view cacheDir) {
  return folderIn(GameCacheFolder(gameId), cacheDir);
}

std::optional<fs::path> BrowserCacheFolder() {
  const LaunchParams& launch = LaunchParams::current();
  return folderIn(folderIn(AccountCacheFolder(launch.gameId, launch.cacheDir), kBrowserFolder),
                  "cache");
}

bool DeleteFileIfExists(const fs::path& file) {
  std::error_code error;
  fs::remove(file, error);
  return !error;
}

}  // namespace gsk::launcher
