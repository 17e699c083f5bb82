#include "launcher/accounts/head_icon.h"

#include "launcher/core/net/download.h"
#include "launcher/core/util/cache_folders.h"
#include "launcher/core/util/images.h"
#include "launcher/core/util/text.h"
#include "platform/os/files.h"
#include "platform/os/safe_name.h"

namespace gsk::launcher {
namespace {

constexpr int kSide = 50;

}  // namespace

std::string GetHeadIconPath(const std::filesystem::path& folder, int64_t uid,
                            const std::string& gameOpenId, const std::string& faceUrl) {
  const size_t slash = faceUrl.rfind('/');
  if (slash == std::string::npos) return "";
  const std::string account = gameOpenId.empty() ? std::to_string(uid) : gameOpenId;
  os::createPrivateFolder(folder / "HeadIcon");
  return folder / "HeadIcon" / os::safePathComponent(account + "_" + faceUrl.substr(slash + 1));
}

bool MakeRoundHeadIcon(const std::string& faceUrl, const std::filesystem::path& file,
                       std::stop_token stop) {
  if (faceUrl.find('/') == std::string::npos || !file.has_parent_path()) return false;

  const auto work = file.parent_path() / MakeGuidText();
  if (HttpDownloadFile(faceUrl, work, std::move(stop)) != 0) return false;
  if (MakeRoundImage(work, work)) ResizeImageToPng(work, file, kSide, kSide);
  DeleteFileIfExists(work);
  return true;
}

}  // namespace gsk::launcher
