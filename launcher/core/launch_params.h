#pragma once

#include <string>
#include <string_view>

namespace gsk::launcher {

/** What the game left in the launch block. */
struct LaunchParams {
  /** False when there was no block or its text was not JSON; all texts are empty then. */
  bool present = false;
  std::string gameId;
  std::string cacheDir;
  std::string traceId;
  std::string gameVersion;
  std::string channelId;
  std::string oneSdkVersion;
  std::string serverId;

  static LaunchParams parse(std::string_view text);

  /** This process's. Start-up sets them before any other thread runs. */
  static LaunchParams& current();
};

}  // namespace gsk::launcher
