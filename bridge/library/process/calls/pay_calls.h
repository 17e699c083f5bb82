#pragma once

#include "bridge/library/process/process_message.h"

// The calls and replies of the pay module. Both sides write the same log lines.
namespace gsk::tendril::pay {

inline constexpr ProcessModule kModule = ProcessModule::Pay;

enum Reply {
  kCashRegisterReply = 0,
  kExternalCashRegisterReply = 1,
};

// clang-format off
inline constexpr Call kSetupGlobalConfig{kModule, 0, "PaySDK_SetupGlobalConfig",
    {"env", "globalConfig", "businessConfig"}, "PaySDK_SetupGlobalConfig"};
inline constexpr Call kInitSync{kModule, 1, "PaySDK_InitSync", {}, "PaySDK_InitSync"};
inline constexpr Call kSetLanguage{kModule, 2, "PaySDK_SetLanguage", {"language"},
    "PaySDK_SetLanguage:{}"};
inline constexpr Call kSetRegion{kModule, 3, "PaySDK_SetRegion", {"region"},
    "PaySDK_SetRegionL {}"};
inline constexpr Call kSetServer{kModule, 4, "PaySDK_SetServer", {"server"},
    "PaySDK_SetServer : {}"};
inline constexpr Call kSetPlayerToken{kModule, 5, "PaySDK_SetPlayerToken", {"player_token"},
    "PaySDK_SetPlayerToken"};
inline constexpr Call kSetUserDataPath{kModule, 6, "PaySDK_SetUserDataPath", {"path"},
    "PaySDK_SetUserDataPath"};
inline constexpr Call kOpenCashRegister{kModule, 8, "PaySDK_OpenCashRegister",
    {"productCode", "param"}, "PaySDK_OpenCashRegister", kCashRegisterReply, kFails};
inline constexpr Call kCloseCashRegister{kModule, 9, "PaySDK_CloseCashRegister", {},
    "PaySDK_CloseCashRegister"};
inline constexpr Call kExternalCashRegister{kModule, 10, "PaySDK_ExternalCashRegister",
    {"productCode", "param"}, "PaySDK_ExternalCashRegister", kExternalCashRegisterReply, kFails};
// clang-format on

}  // namespace gsk::tendril::pay
