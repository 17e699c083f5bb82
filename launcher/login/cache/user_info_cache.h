#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "launcher/core/util/ini_file.h"

namespace gsk::launcher {

/** An INI file that other processes write too: it saves only the keys that were changed here. */
class CUserInfoIniFile {
 public:
  struct Key {
    const char* section;
    const char* name;
  };

  explicit CUserInfoIniFile(std::filesystem::path path) : file_(std::move(path)) {}

  std::string GetValue(Key key);
  void SetValue(Key key, const std::string& value);
  /** Merges the changes into the file as it is now. A missing or irregular one is replaced. */
  void Flush();

 private:
  CIniFile file_;
  std::map<std::string, std::set<std::string>> changed_;
};

/** The last QR login, in UserInfo.ini. Its access key can be read on this machine only. UI thread.
 */
class CUserInfoCache {
 public:
  static CUserInfoCache& GetInstance();

  /** Turns to the file of this game and cache folder, and loads it. */
  void Open(const std::string& gameId, const std::string& cacheDir);
  /** Writes nothing before the first Open. */
  void Save() const;

  std::string accessKey;
  std::string login_qrcode_platform;
  /** Milliseconds since 1970. */
  std::string login_ts;

 private:
  void Load();

  std::filesystem::path path_;
  std::string deviceSuffix_;
};

}  // namespace gsk::launcher
