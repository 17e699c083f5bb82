#pragma once

#include "bridge/library/process/process_message.h"

// The calls and replies of the core UI module.
namespace gsk::tendril::coreui {

inline constexpr ProcessModule kModule = ProcessModule::CoreUi;

enum Reply {
  kGameProtocolReply = 0,
  kProtocolStatusReply = 1,
  kProtocolViewReply = 2,
  kCaptchaReply = 3,
  kUserProtocolReply = 4,
  kUserCenterReply = 5,
};

// clang-format off
inline constexpr Call kInitLibrary{kModule, 0, "N7CoreUISdkInitLibrary", {"gameHandle"}};
inline constexpr Call kUnInitLibrary{kModule, 1, "N7CoreUISdkUnInitLibrary"};
inline constexpr Call kSetLanguage{kModule, 2, "N7CoreUISdkSetLanguage", {"language"}};
inline constexpr Call kSetConfig{kModule, 3, "N7CoreUISdkSetConfig", {"config"}};
inline constexpr Call kSetUserDataPath{kModule, 4, "N7CoreUISdkSetUserDataPath", {"path"}};
inline constexpr Call kShowGameProtocol{kModule, 5, "N7CoreUISdkShowGameProtocol", {"type"},
    nullptr, kGameProtocolReply, kFails};
inline constexpr Call kShowCaptcha{kModule, 6, "N7CoreUISdkShowCaptca", {"urlParams"}, nullptr,
    kCaptchaReply, kFails};
inline constexpr Call kShowUserProtocol{kModule, 7, "N7CoreUISdkShowUserProtocol", {"urlParams"},
    nullptr, kUserProtocolReply, kFails};
inline constexpr Call kShowUserCenter{kModule, 8, "N7CoreUISdkShowUserCenter", {"urlParams"},
    nullptr, kUserCenterReply, kFails};
inline constexpr Call kShowProtocolView{kModule, 9, "N7CoreUISdkShowProtocolView", {}, nullptr,
    kProtocolViewReply};
inline constexpr Call kGetProtocolStatus{kModule, 10, "N7CoreUISdkGetProtocolStatus", {}, nullptr,
    kProtocolStatusReply};
inline constexpr Call kSetInfo{kModule, 11, "N7CoreUISdkSetInfo", {"info"}};
// clang-format on

}  // namespace gsk::tendril::coreui
