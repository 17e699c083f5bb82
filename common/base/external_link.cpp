#include "common/base/external_link.h"

#include <algorithm>

#include "common/base/log.h"
#include "common/base/url.h"
#include "platform/os/desktop.h"

namespace gsk {
namespace {

// Schemes that reach files, mounts or the browser's own insides.
constexpr std::string_view kLocalSchemes[] = {
    "about",  "admin", "afp",        "blob",  "chrome",      "data", "dav",
    "davs",   "file",  "filesystem", "jar",   "javascript",  "nfs",  "qrc",
    "recent", "sftp",  "smb",        "trash", "view-source",
};

bool mayOpen(std::string_view address, LinkSchemes allowed) {
  if (std::ranges::any_of(address, [](unsigned char c) { return c < 0x20; })) return false;
  if (isWebAddress(address)) return true;
  const std::string scheme = schemeOf(address);
  return allowed == LinkSchemes::WebAndApplications && !scheme.empty() &&
         std::ranges::count(kLocalSchemes, scheme) == 0;
}

}  // namespace

bool openExternalLink(std::string_view address, LinkSchemes allowed) {
  if (!mayOpen(address, allowed)) {
    LOG_WARN("refused to open {}", address);
    return false;
  }
  const bool opened = os::openWithDesktop(std::string(address));
  if (!opened) LOG_ERROR("no program could be started for {}", address);
  return opened;
}

bool LinkBurst::admits(std::string_view address) {
  const auto now = std::chrono::steady_clock::now();
  if (now - last_ > kGap) asked_ = 0;
  last_ = now;
  if (++asked_ <= kMaxOpened) return true;
  if (asked_ == kMaxOpened + 1) {
    LOG_WARN(
        "dropped {} and any further address that the page asks to open at once: it has "
        "asked for {} in a row",
        address, kMaxOpened + 1);
  }
  return false;
}

bool LinkBurst::open(std::string_view address, LinkSchemes allowed) {
  return admits(address) && openExternalLink(address, allowed);
}

}  // namespace gsk
