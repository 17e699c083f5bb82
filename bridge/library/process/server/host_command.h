#pragma once

#include <cstdint>
#include <string>

#include "platform/os/process.h"

namespace gsk::tendril {

/** What the game says at set-up. The texts are for the host's crash reports. */
struct ICPServerConfig {
  int64_t gameHandle = 0;
  std::string crashAppId;
  std::string uploadUrl;
  std::string appCode;
  std::string channel;
  std::string subChannel;
};

/** The ids of the two channels, as the game sees them. */
struct ChannelIds {
  static ChannelIds create();

  std::string sendId;
  std::string receiveId;
};

/** How to start the next host, with the user data path and the crash reporter of this moment. */
os::Command hostCommand(const ICPServerConfig& config, const ChannelIds& ids);

}  // namespace gsk::tendril
