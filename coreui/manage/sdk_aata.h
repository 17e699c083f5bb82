#pragma once

#include <map>
#include <mutex>
#include <string>

#include "common/account/store_layout.h"
#include "coreui/manage/protocol_config.h"

namespace gsk::coreui {

enum class RegionType { Cn, Sg };

/** What the signed configuration says about one environment. */
struct EnvironmentConfig {
  bool verifySign = true;
  std::string publicKey;
};

struct SdkValues {
  std::string token;
  std::string userDataPath;
  std::string sdkDataPath;
  std::string language;
  ProtocolConfig protocolConfig;
  RegionType regionType = RegionType::Cn;
  /** True only once the game has named the region "cn"; it turns the web windows light. */
  bool chinaRegion = false;
  int serverType = 0;
  EnvironmentConfig environment;

  bool overseas() const { return regionType == RegionType::Sg; }
  const StoreId& dataStore() const { return overseas() ? kViradDataStore : kZksdkDataStore; }
};

/** The library's settings. The game's threads write them and the plugin thread takes copies. */
class SdkAata {
 public:
  static SdkAata& instance();

  SdkValues values() const;

  void set(std::string SdkValues::*field, std::string text);
  void setLanguage(const std::string& code);
  void setConfig(const ProtocolConfig& config);
  void setServerType(int serverType);

  /** Reads the present region's signed configuration. A file that fails changes nothing. */
  void ParseConfig();

 private:
  void selectEnvironment(std::string_view name);

  mutable std::mutex mutex_;
  SdkValues values_;
  std::map<std::string, EnvironmentConfig, std::less<>> configs_;
};

}  // namespace gsk::coreui
