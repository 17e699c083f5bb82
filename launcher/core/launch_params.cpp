#include "launcher/core/launch_params.h"

#include "common/base/immortal.h"
#include "launcher/core/json.h"

namespace gsk::launcher {

LaunchParams LaunchParams::parse(std::string_view text) {
  const auto json = ParseJson(text);
  if (!json) return {};
  return {.present = true,
          .gameId = TextMember(*json, "gameId"),
          .cacheDir = TextMember(*json, "cacheDir"),
          .traceId = TextMember(*json, "traceId"),
          .gameVersion = TextMember(*json, "gameVersion"),
          .channelId = TextMember(*json, "channelId"),
          .oneSdkVersion = TextMember(*json, "oneSDKVersion"),
          .serverId = TextMember(*json, "serverId")};
}

LaunchParams& LaunchParams::current() {
  static Immortal<LaunchParams> params;
  return *params;
}

}  // namespace gsk::launcher
