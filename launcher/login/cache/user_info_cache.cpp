#include "launcher/login/cache/user_info_cache.h"

#include "common/base/immortal.h"
#include "launcher/core/util/cache_folders.h"
#include "launcher/core/util/stored_value.h"
#include "platform/os/machine.h"

namespace gsk::launcher {
namespace {

constexpr CUserInfoIniFile::Key kAccessKey{"USERINFO", "accesskey"};
constexpr CUserInfoIniFile::Key kPlatform{"USERINFO", "login_qrcode_platform"};
constexpr CUserInfoIniFile::Key kLoginTime{"CURRENTSUCCESS", "login_ts"};

}  // namespace

std::string CUserInfoIniFile::GetValue(Key key) {
  const CIniFile::Section& section = file_.GetSection(key.section);
  const auto found = section.find(key.name);
  return found == section.end() ? "" : found->second;
}

void CUserInfoIniFile::SetValue(Key key, const std::string& value) {
  // The platform value is the service's, and a line break in it would add keys to the file.
  const std::string line = value.substr(0, value.find_first_of("\r\n"));
  if (GetValue(key) == line) return;
  file_.GetSection(key.section)[key.name] = line;
  changed_[key.section].insert(key.name);
}

void CUserInfoIniFile::Flush() {
  if (changed_.empty()) return;
  if (CIniFile fresh(file_.path()); fresh.regular()) {
    for (const auto& [section, names] : changed_) {
      for (const auto& name : names)
        fresh.GetSection(section)[name] = file_.GetSection(section)[name];
    }
    fresh.Write();
  } else {
    file_.Write();
  }
  changed_.clear();
}

CUserInfoCache& CUserInfoCache::GetInstance() {
  static Immortal<CUserInfoCache> cache;
  return *cache;
}

void CUserInfoCache::Open(const std::string& gameId, const std::string& cacheDir) {
  const auto folder = AccountCacheFolder(gameId, cacheDir);
  path_ = folder ? *folder / "UserInfo.ini" : "";
  deviceSuffix_ = os::macAddress();
  Load();
}

void CUserInfoCache::Load() {
  CUserInfoIniFile file(path_);
  std::string plain = AesDecryptFromHex(file.GetValue(kAccessKey));
  const size_t suffix = deviceSuffix_.empty() ? std::string::npos : plain.find(deviceSuffix_);
  accessKey = suffix == std::string::npos ? "" : plain.erase(suffix, deviceSuffix_.size());
  login_qrcode_platform = file.GetValue(kPlatform);
  login_ts = file.GetValue(kLoginTime);
}

void CUserInfoCache::Save() const {
  const bool storable = !accessKey.empty() && !deviceSuffix_.empty();
  CUserInfoIniFile file(path_);
  file.SetValue(kAccessKey,
                storable ? AesEncryptToHex(accessKey + deviceSuffix_).value_or("") : "");
  file.SetValue(kPlatform, login_qrcode_platform);
  file.SetValue(kLoginTime, login_ts);
  file.Flush();
}

}  // namespace gsk::launcher
