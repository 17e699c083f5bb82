#pragma once

#include "bridge/library/process/process_message.h"

// The calls and replies of the web-view module.
namespace gsk::tendril::webview {

inline constexpr ProcessModule kModule = ProcessModule::WebView;

enum Reply {
  kExtraInfoReply = 0,
  kMiniLoadReply = 1,
  kLoadFromNativeReply = 2,
  kSetHtmlReply = 3,
  kBlockReply = 4,
  kMiniLoadExtraReply = 5,
  kBulletinCloseReply = 6,
  kBulletinEventReply = 7,
  kUnreadCountReply = 8,
  kCustomerServiceReply = 9,
  kRedDotReply = 10,
  kPortalCloseReply = 11,
  kSchemeJumpReply = 12,
  kCaptchaReply = 13,
  kBulletinExtraReply = 14,
  kPortalExtraReply = 15,
};

// clang-format off
inline constexpr Call kSetupGlobalConfig{kModule, 0, "GlasswingSetupGlobalConfig",
    {"env", "globalConfig", "businessConfig"}, "GlasswingSetupGlobalConfig env:{} globalConfig:{}"};
inline constexpr Call kInitSync{kModule, 1, "GlasswingInitSync", {}, "GlasswingInit"};
inline constexpr Call kInit{kModule, 3, "GlasswingInit", {"env", "region"}};
inline constexpr Call kLoad{kModule, 4, "GlasswingLoad", {"type", "user_data", "url_params"}};
inline constexpr Call kClose{kModule, 5, "GlasswingClose"};
inline constexpr Call kPreload{kModule, 6, "GlasswingPreload", {"type"}};
inline constexpr Call kCheckPreloadStatus{kModule, 7, "GlasswingCheckPreloadStatus"};
inline constexpr Call kSetLanguage{kModule, 8, "GlasswingSetLanguage", {"language"},
    "GlasswingSetLanguage： {}"};
inline constexpr Call kSetRegion{kModule, 9, "GlasswingSetRegion", {"region"},
    "GlasswingSetRegion：{}"};
inline constexpr Call kSetServer{kModule, 10, "GlasswingSetServer", {"server"},
    "GlasswingSetServer"};
inline constexpr Call kSetPlayerToken{kModule, 11, "GlasswingSetPlayerToken", {"player_token"},
    "GlasswingSetPlayerToken"};
inline constexpr Call kSetUserDataPath{kModule, 12, "GlasswingSetUserDataPath", {"path"},
    "GlasswingSetUserDataPath"};
inline constexpr Call kSetExtraInfoCallback{kModule, 13, "GlasswingSetExtraInfoCallback", {},
    nullptr, kExtraInfoReply};

inline constexpr Call kMiniLoad{kModule, 15, "MiniGlasswingLoad", {"url", "style_config"},
    "MiniGlasswingLoad", kMiniLoadReply, kFails};
inline constexpr Call kMiniClose{kModule, 16, "MiniGlasswingClose"};
inline constexpr Call kLoadFromNative{kModule, 17, "MiniGlasswing_LoadFromNative",
    {"url", "style_config"}, nullptr, kLoadFromNativeReply};
inline constexpr Call kSetHtmlFromNative{kModule, 18, "MiniGlasswing_SetHtmlFromNative",
    {"html", "style_config"}, nullptr, kSetHtmlReply};
inline constexpr Call kBlockUrl{kModule, 19, "MiniGlasswing_BLockUrl", {"url"}};
inline constexpr Call kUnblockUrl{kModule, 20, "MiniGlasswing_UnBLockUrl", {"url"}};
inline constexpr Call kRegisterBlockCallback{kModule, 21, "MiniGlasswing_RegisterBlockCallback", {},
    nullptr, kBlockReply};
inline constexpr Call kMiniLoadWithExtraConfig{kModule, 22, "MiniGlasswingLoadWithExtraConfig",
    {"url", "style_config", "extra_config"}, "MiniGlasswingLoadWithExtraConfig",
    kMiniLoadExtraReply};

inline constexpr Call kOpenBulletin{kModule, 23, "BulletinSDK_OpenBulletin", {"type"},
    "BulletinSDK_OpenBulletin type:{}", kBulletinCloseReply, kFails};
inline constexpr Call kCloseBulletin{kModule, 24, "BulletinSDK_CloseBulletin", {},
    "BulletinSDK_CloseBulletin"};
inline constexpr Call kRegisterBulletinListener{kModule, 25,
    "BulletinSDK_RegisterBulletinEventListener", {}, "BulletinSDK_RegisterBulletinEventListener",
    kBulletinEventReply};
inline constexpr Call kRequestPopupAndRedDot{kModule, 26, "BulletinSDK_RequestPopupAndRedDot",
    {"type"}, "BulletinSDK_RequestPopupAndRedDot"};
inline constexpr Call kGetRedDotState{kModule, 27, "BulletinSDK_GetRedDotState", {"type"}, nullptr,
    kRedDotReply, kFails};
inline constexpr Call kShowBulletinToast{kModule, 28, "BulletinSDK_ShowWebToast", {"level", "msg"},
    "BulletinSDK_ShowWebToast"};

inline constexpr Call kOpenCustomerService{kModule, 29, "CustomServiceSDK_OpenCustomerService",
    {"config"}, "CustomServiceSDK_OpenCustomerService", kNoReply, kFails};
inline constexpr Call kRequestUnreadCount{kModule, 30,
    "CustomServiceSDK_RequestCustomerServiceUnreadMessageCount", {"roleId"},
    "CustomServiceSDK_RequestCustomerServiceUnreadMessageCount", kUnreadCountReply};
inline constexpr Call kRegisterCustomerServiceCallback{kModule, 31,
    "CustomServiceSDK_RegisterCustomerServiceCallback", {},
    "CustomServiceSDK_RegisterCustomerServiceCallback", kCustomerServiceReply};

inline constexpr Call kOpenPortal{kModule, 32, "WebPortalSDK_Open", {"target", "urlParams"},
    "WebPortalSDK_Open target:{}", kPortalCloseReply, kFails};
inline constexpr Call kClosePortal{kModule, 33, "WebPortalSDK_Close"};
inline constexpr Call kRegisterSchemeJumpListener{kModule, 34,
    "WebPortalSDK_RegisterSchemeJumpListener", {}, "WebPortalSDK_RegisterSchemeJumpListener",
    kSchemeJumpReply};
inline constexpr Call kShowPortalToast{kModule, 35, "WebPortalSDK_ShowWebToast", {"level", "msg"},
    "WebPortalSDK_ShowWebToast"};

inline constexpr Call kOpenCaptcha{kModule, 36, "Glasswing_OpenCaptca", {"urlParams"},
    "Glasswing_OpenCaptca", kCaptchaReply};
inline constexpr Call kSetAudioConfig{kModule, 37, "GlasswingSetAudioConfig", {"config"},
    "GlasswingSetAudioConfig"};
inline constexpr Call kSetExtraConfig{kModule, 38, "GlasswingSetExtraConfig", {"json"},
    "GlasswingSetExtraConfig"};
// clang-format on

}  // namespace gsk::tendril::webview
