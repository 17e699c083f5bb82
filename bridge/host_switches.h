#pragma once

#include <string_view>

// The command line that libTendril writes and the host program reads. Each value follows its switch
// within one argument.
namespace gsk::tendril {

inline constexpr std::string_view kGameHandleSwitch = "-gamehandle=";
inline constexpr std::string_view kParentSwitch = "-parentpid=";
inline constexpr std::string_view kCrashAppIdSwitch = "-crashappid=";
inline constexpr std::string_view kAppCodeSwitch = "-appcode=";
inline constexpr std::string_view kChannelSwitch = "-channel=";
inline constexpr std::string_view kSubChannelSwitch = "-subchannel=";
inline constexpr std::string_view kUploadUrlSwitch = "-uploadurl=";
inline constexpr std::string_view kCrashLibrarySwitch = "-pathflie=";
inline constexpr std::string_view kUserPathSwitch = "-userpath=";
inline constexpr std::string_view kSenderSwitch = "-sender=";
inline constexpr std::string_view kReceiverSwitch = "-receiver=";

/** The last two switches carry channel ids. Both processes append this to get the names. */
inline constexpr char kChannelSuffix[] = "3DBFAD894A7F";

}  // namespace gsk::tendril
