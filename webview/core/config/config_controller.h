#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include <QUrl>

#include "webview/core/config/config_records.h"

namespace gsk::glasswing {

/** What the game has told the library about itself. */
struct GameSettings {
  std::string environment;
  std::string language;
  std::string region;
  int channel = 0;
  std::string subChannel;
  std::string server;
  std::string playerToken;
  std::string sdkDataPath;
  bool disableTickEvent = false;
};

struct PreloadEntry {
  std::string key;
  QUrl url;
};
using PreloadList = std::deque<PreloadEntry>;

/** Holds the game's settings and the signed configuration, and builds addresses from them. An
 *  address that cannot be built is empty. Any thread, unless noted. */
class ConfigController {
 public:
  /** Reads the signed files, for the region that is set. */
  void LoadAll();

  GameSettings settings() const;
  /** False for a language or region that is not supported. */
  bool SetLanguage(const std::string& language);
  bool SetRegion(const std::string& region);
  void SetServer(const std::string& server);
  void SetPlayerToken(const std::string& token);
  void SetSdkDataPath(const std::string& path);
  /** False for a malformed text; what was read before the fault stays set. */
  bool SetupGlobalConfig(const std::string& env, const std::string& globalConfig,
                         const std::string& businessConfig);

  /** For the stream "mini", "bulletin" or "portal"; empty in an unknown environment or region. */
  std::string GetEventLogAppKey(std::string_view stream) const;

  std::set<std::string> CollectTargetTypes() const;
  /** The number of a bulletin type, or -1. */
  int GetTargetType(const std::string& name) const;
  /** The first bulletin type with this number, or the empty text. */
  std::string GetTargetName(int type) const;
  /** Whether every setting that the bulletin type's address needs has a value. */
  bool IsTargetReady(const std::string& name) const;
  /** Whether it is ready and needs this setting. */
  bool TargetUsesParam(const std::string& name, const std::string& parameter) const;
  std::string GetNotificationCode() const;
  int GetNotificationDelayMs() const;
  bool IsRedDotSyncEnabled() const;
  PreloadList CollectBulletinPreloads() const;
  QUrl GetBulletinUrl(const std::string& type) const;
  QUrl GetBulletinVersionUrl(const std::string& type) const;

  PreloadList CollectWebPortalPreloads() const;
  std::string GetDefaultSharePath() const;
  /** The members of the JSON text `params` fill the entry's {placeholders}. */
  QUrl GetWebPortalUrl(const std::string& target, const std::string& params) const;

  /** Also remembers the role for GetCustomerServiceUserInfo. */
  QUrl GetCustomerServiceUrl(const std::string& roleInformation);
  QUrl GetUnreadMessageUrl(const std::string& uid) const;
  std::string GetHelpshiftApiKey() const;
  /** Plugin thread. */
  std::string GetCustomerServiceUserInfo() const;

 private:
  static bool isSupportedLanguage(std::string_view language);

  // Each takes the content of its file, with the lock held, and throws if that is malformed.
  void ReadWebviewConfig(const Json& content);
  void ReadBulletinConfig(const Json& content);
  void ReadCustomerServiceConfig(const Json& content);
  void ReadWebPortalConfig(const Json& content);

  /** Returns what telemetry reports of it. */
  Json applyGlobalConfig(const Json& config);

  mutable std::mutex mutex_;
  GameSettings settings_;
  BulletinConfig bulletin_;
  WebPortalConfig webPortal_;
  CustomerServiceConfig customerService_;
  std::string cnCustomerServiceUrl_;
  std::map<std::string, std::string> customerServiceRoleValues_;
};

}  // namespace gsk::glasswing
