#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gsk::tendril {

/** What the command line says. */
struct HostOptions {
  /** Arguments that are no switch are passed over; of two equal switches the later counts. */
  static HostOptions parse(const std::vector<std::string>& arguments);

  int64_t gameHandle = 0;
  int64_t parentId = 0;
  /** Full channel names. */
  std::string sender;
  std::string receiver;
  std::string userPath;

  std::string crashLibrary;
  std::string crashAppId;
  std::string uploadUrl;
  /** Application code, channel and sub-channel, as crash reports name the build. */
  std::string version;
};

}  // namespace gsk::tendril
