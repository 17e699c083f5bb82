#pragma once

// How the sample game, and a test that plays the game, is known to the launcher's services.
namespace gsk::sandbox {

inline constexpr char kGameId[] = "1001";
inline constexpr char kAppKey[] = "sandbox-app-key";
inline constexpr char kCacheDir[] = "player1";

inline constexpr char kLaunchJson[] =
    R"({"gameId":"1001","cacheDir":"player1","traceId":"trace-1","gameVersion":"2.4.0",)"
    R"("channelId":"84","oneSDKVersion":"1.7.0","serverId":"s7"})";

}  // namespace gsk::sandbox
