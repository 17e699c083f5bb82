#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/base/json.h"

// The contents of the signed configuration files. A reader throws on a missing key or a wrong type.
namespace gsk::glasswing {

/** One page of the bulletin or the portal. */
struct FunctionEntry {
  std::string entry;
  /** Its number at the bulletin service. */
  int type = 0;
  /** Which of the game's settings its address needs. */
  std::vector<std::string> params;
  bool need_preload = false;
};

using Targets = std::map<std::string, FunctionEntry>;

struct BulletinConfig {
  std::string app_code;
  std::string host;
  Targets targets;
  /** Whether a red dot stays until each bulletin is read, and not only until the board opens. */
  bool sync_internal = false;
  std::string notification_code;
  /** The longest that a query may wait after a push. */
  int notification_delay_ms = 0;
};

/** Outside the region "cn", which has nothing but an address. */
struct CustomerServiceConfig {
  std::string game_name;
  std::string customerServiceUrl;
  std::string helpshift_app_id;
  std::string helpshift_domain;
  std::string helpshift_api_key;
};

struct WebPortalConfig {
  Targets targets;
  /** The folder for shared images, inside the user's pictures. */
  std::string default_share_path;
};

void from_json(const Json& json, FunctionEntry& entry);
void from_json(const Json& json, BulletinConfig& config);
void from_json(const Json& json, CustomerServiceConfig& config);

}  // namespace gsk::glasswing
