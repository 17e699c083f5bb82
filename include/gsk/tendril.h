/* libTendril: web content, consent pages, payment and telemetry from a process beside the game.
 *
 * The library forwards each call to the Tendril host program, which it starts, watches and starts
 * again. The browser engine lives there, so it can neither stall nor crash the game.
 *
 * Unless a function says otherwise:
 *  - It may be called on any thread and returns at once.
 *  - Texts are UTF-8 and are copied; null counts as "". A callback may be null.
 *  - While no host is connected the call is held, and delivered in order once one is.
 *  - A call with a result gets its own answer, once, however many wait: its result, or that of a
 *    lost host. A callback that listens is replaced by a later one.
 *
 * Callbacks run "at the tick", inside GlasswingTickEvent, or "on a bridge thread", which they must
 * not keep for long. A failure that is reported "at once" arrives before the call returns.
 *
 * The names are those of the libraries behind the bridge, a few with other parameters: include
 * either this header or theirs in one source file. */
#ifndef GSK_TENDRIL_H
#define GSK_TENDRIL_H

#include "gsk/callbacks.h"

/* ---- Set-up --------------------------------------------------------------------------------- */

/** Names the game's data folder and opens sdklogs/tendril_process.log in it (beside the library if
 *  the path is empty). Call it first, so that the first host knows it too. It loads the libraries
 *  behind the bridge's overlay, which read the environment as they load: do not change the
 *  environment on another thread meanwhile, as for PlatformSDK_SetupGlobalConfig. */
GSK_API void PlatformSDK_SetUserDataPath(const char* path);

/** Starts the host. Call it once, after GameWindow_Attach; a second call is ignored.
 *
 *  Every host, the first and each one started again, inherits the environment as this call found
 *  it, from a copy that the library keeps; a later change reaches no host. That copy is whole for
 *  every variable that stays put during the call. It does not make changing the environment safe:
 *  this call reads it, the libraries that the kit loads into the game (Qt, the graphics driver)
 *  read it as they start and while they run, and the C library's setenv is not safe beside a
 *  reader on another thread. Changing the environment while the kit runs is the game's risk, as
 *  beside any library that reads it.
 *
 *  `config` is a JSON object: "server" must be true (anything else is the host program's own way of
 *  calling), "gameHandle" is the window as an integer, and the optional texts "crashAppId",
 *  "uploadUrl", "appCode", "channel" and "subChannel" are for the host's crash reports.
 *
 *  The bridge stops with GameWindow_Detach, dropping what it has not yet sent, and the host ends
 *  with the game. Each call that waits for its result then gets that of a lost host, and no later
 *  result reaches the game. No callback starts once the game is exiting. */
GSK_API void PlatformSDK_SetupGlobalConfig(const char* unused1, const char* config,
                                           const char* unused2);

/* ---- Web content ---------------------------------------------------------------------------- */

/* Settings. A restarted host gets them again. Language, region, server, token and path are shared
 * with the pay and core UI functions: the value set last through any of them is the one it gets. */
GSK_API void GlasswingSetLanguage(const char* language);
GSK_API void GlasswingSetRegion(const char* region);
GSK_API void GlasswingSetServer(const char* server);
GSK_API void GlasswingSetPlayerToken(const char* playerToken);
/** Returns true. */
GSK_API bool GlasswingSetUserDataPath(const char* path);

/** `globalConfig` is a JSON object that MUST hold "disableTickEvent":true. Nothing ticks the web
 *  library inside the host, so without it no text callback ever reaches the game. The game itself
 *  still calls GlasswingTickEvent. A restarted host gets an empty `businessConfig`. */
GSK_API void GlasswingSetupGlobalConfig(const char* env, const char* globalConfig,
                                        const char* businessConfig);
/** A JSON object with "sdk_data_path". A restarted host does not get it again. */
GSK_API void GlasswingSetExtraConfig(const char* json);
/** Starts the web library, after the region and the configuration are set. */
GSK_API void GlasswingInitSync(void);

/** Runs the text callbacks that are due, on the calling thread, and returns 0. Call it once a
 *  frame; with nothing due it costs one atomic read. */
GSK_API int GlasswingTickEvent(void);

/** Opens a page in a small window. `onResult` gets the page's results and {"code":0} when the
 * window closes or the host is lost; without a host, {"code":1,"msg":"app not start"}. At the tick.
 */
GSK_API void MiniGlasswingLoad(const char* url, const char* styleConfig,
                               GlasswingStringCallback onResult);
GSK_API void MiniGlasswingClose(void);

/** Opens the bulletin of the given type. `onResult` gets {"code":0} when the player closes it or
 * the host is lost, {"code":1,"errorCode":n} when it could not open (n is 1 without a host). At the
 *  tick. The kit's web library never calls `onExtra`. */
GSK_API void BulletinSDK_OpenBulletin(const char* type, GlasswingStringCallback onResult,
                                      GlasswingStringCallback onExtra);
GSK_API void BulletinSDK_CloseBulletin(void);
/** `listener` gets each change of a red dot or pop-up as JSON, at the tick. */
GSK_API void BulletinSDK_RegisterBulletinEventListener(GlasswingStringCallback listener);
/** Asks the service whether there is news of this type; a change reaches the listener. */
GSK_API void BulletinSDK_RequestPopupAndRedDot(const char* type);
/** The known red-dot state as JSON, to be released with GlasswingNativeStringFree.
 *  Waits for the host, at most one second; null without a host or an answer. A callback on a bridge
 *  thread always gets null, since it keeps that thread from reading the answer. */
GSK_API const char* BulletinSDK_GetRedDotState(const char* type);
/** Releases a text from BulletinSDK_GetRedDotState; null is ignored. */
GSK_API void GlasswingNativeStringFree(const char* text);
/** Shows a toast in the bulletin page. Levels: 0 information, 1 warning, 2 error. */
GSK_API void BulletinSDK_ShowWebToast(int level, const char* message);

/** Opens the customer-service page; `config` is JSON. Without a host nothing happens. */
GSK_API void CustomServiceSDK_OpenCustomerService(const char* config);
/** `onEvent` gets 0 when that page closes or the host is lost with it open. On a bridge thread. */
GSK_API void CustomServiceSDK_RegisterCustomerServiceCallback(GlasswingIntCallback onEvent);
/** `onCount` gets the number of unread messages, on a bridge thread; a lost host gives the last
 *  number that came, 0 before any. */
GSK_API void CustomServiceSDK_RequestCustomerServiceUnreadMessageCount(
    const char* roleId, GlasswingIntCallback onCount);

/** Opens the web portal. The callbacks are those of BulletinSDK_OpenBulletin. */
GSK_API void WebPortalSDK_Open(const char* target, const char* urlParams,
                               GlasswingStringCallback onResult, GlasswingStringCallback onExtra);
GSK_API void WebPortalSDK_Close(void);
/** `listener` gets each link into the game that a portal page opens, as JSON, at the tick. */
GSK_API void WebPortalSDK_RegisterSchemeJumpListener(GlasswingStringCallback listener);
/** Shows a toast in the portal page, with the levels of BulletinSDK_ShowWebToast. */
GSK_API void WebPortalSDK_ShowWebToast(int level, const char* message);

/* These reach a web library that has them. The kit's has not, so they do nothing. */
GSK_API void GlasswingInit(const char* env, const char* region);
GSK_API void GlasswingLoad(const char* type, const char* userData, const char* urlParams);
GSK_API void GlasswingClose(void);
GSK_API void GlasswingPreload(const char* type);
GSK_API void GlasswingSetAudioConfig(const char* config);
GSK_API void GlasswingSetExtraInfoCallback(GlasswingStringCallback callback);
GSK_API void MiniGlasswingLoadWithExtraConfig(const char* url, const char* styleConfig,
                                              GlasswingStringCallback onResult,
                                              const char* extraConfig);
GSK_API void Glasswing_OpenCaptca(const char* urlParams, N7CoreUICaptchaCallback onMessage);

/* These exist for games that bind them, and never leave the game. The first returns true. */
GSK_API bool GlasswingCheckPreloadStatus(void);
GSK_API void MiniGlasswing_LoadFromNative(const char* url, const char* styleConfig,
                                          GlasswingStringCallback callback);
GSK_API void MiniGlasswing_SetHtmlFromNative(const char* html, const char* styleConfig,
                                             GlasswingStringCallback callback);
GSK_API void MiniGlasswing_BLockUrl(const char* url);
GSK_API void MiniGlasswing_UnBLockUrl(const char* url);
GSK_API void MiniGlasswing_RegisterBlockCallback(GlasswingStringCallback callback);

/* ---- Core UI: agreements, captcha and the user center -----------------------------------------
 */

/* Settings, before N7CoreUISdkInitLibrary. A restarted host gets them again. */
GSK_API void N7CoreUISdkSetUserDataPath(const char* path);
GSK_API void N7CoreUISdkSetConfig(const char* config);
GSK_API void N7CoreUISdkSetLanguage(const char* language);
/** Reaches the host, which does not pass it on. */
GSK_API void N7CoreUISdkSetInfo(const char* info);

/** Starts the core UI in the host; no page opens before it. */
GSK_API void N7CoreUISdkInitLibrary(void* gameWindow);
GSK_API void N7CoreUISdkUnInitLibrary(void);

/* Each opens a page and reports its code on a bridge thread. A lost host gives 0; without a host, 0
 * comes at once. */
GSK_API void N7CoreUISdkShowGameProtocol(const char* type, N7CoreUIResultCallback onResult);
GSK_API void N7CoreUISdkShowUserProtocol(const char* urlParams, N7CoreUIResultCallback onResult);
GSK_API void N7CoreUISdkShowUserCenter(const char* urlParams, N7CoreUIResultCallback onResult);

/** Opens a captcha; `onMessage` gets each message of its page on a bridge thread. It shows and ends
 *  as libN7CoreUI's does, one at a time, with one "web_captcha_result" (include/gsk/core_ui.h). A
 *  lost host gives "web_captcha_result" with {"result":2}; without a host that comes at once. */
GSK_API void N7CoreUISdkShowCaptca(const char* urlParams, N7CoreUICaptchaCallback onMessage);

/* ---- Payment, through the publisher's pay library ---------------------------------------------
 */

/** The codes of PaySDK_OpenCashRegister that come from the bridge. Others are the pay library's. */
enum {
  PAY_SDK_OUTCOME_UNKNOWN = 1, /**< ask the game's server whether the player paid */
  PAY_SDK_NOT_SENT = 2         /**< there is no host; nothing was shown */
};

typedef void (*PaySDKResultCallback)(int code);
typedef void (*PaySDKTextCallback)(const char* text);

/* Settings and start, like their Glasswing namesakes. */
GSK_API void PaySDK_SetLanguage(const char* language);
GSK_API void PaySDK_SetRegion(const char* region);
GSK_API void PaySDK_SetServer(const char* server);
GSK_API void PaySDK_SetPlayerToken(const char* playerToken);
GSK_API void PaySDK_SetUserDataPath(const char* path);
GSK_API void PaySDK_SetupGlobalConfig(const char* env, const char* globalConfig,
                                      const char* businessConfig);
GSK_API void PaySDK_InitSync(void);

/** Opens the cash register over the game and reports its code on a bridge thread. A lost host gives
 *  PAY_SDK_OUTCOME_UNKNOWN; without a host, PAY_SDK_NOT_SENT comes at once.
 *  Once two hosts were lost with it open, the external register takes its place for the rest of the
 *  game, and every outcome of that one is PAY_SDK_OUTCOME_UNKNOWN. */
GSK_API void PaySDK_OpenCashRegister(const char* productCode, const char* param,
                                     PaySDKResultCallback onResult);
GSK_API void PaySDK_CloseCashRegister(void);

/** Has the player pay outside the game and reports the pay library's text on a bridge thread. A
 * lost host gives {"code":1}; without a host, "send_msg_fail" comes at once. */
GSK_API void PaySDK_ExternalCashRegister(const char* productCode, const char* param,
                                         PaySDKTextCallback onResult);

/** Releases memory from `operator new`; null is ignored. No function here hands any out. */
GSK_API void PaySDK_NativeStringFree(void* text);

/* ---- Telemetry, through the publisher's event-log library -------------------------------------
 */

/* Properties are JSON texts and travel unchanged. Each returns true; delivery is not reported. A
 * restarted host is not initialised again. */
GSK_API bool EventLogInitInstance(const char* appId, const char* regionTag);
GSK_API bool EventLogSetGlobalProperties(const char* appId, const char* properties);
GSK_API bool EventLogUnsetGlobalProperties(const char* appId, const char* propertyKeys);
GSK_API bool EventLogEvent(const char* appId, const char* name, const char* properties);
GSK_API bool EventLogEventV2(const char* name, const char* properties);

/* The rest of that library's names exist for games that bind them. They do nothing and return true
 * or null. */
GSK_API bool EventLogAppStartEvent(const char* appId, const char* properties);
GSK_API bool EventLogAppStartEventV2(const char* properties);
GSK_API bool EventLogCharacterLoginEvent(const char* appId, const char* properties);
GSK_API bool EventLogCharacterLoginEventV2(const char* properties);
GSK_API bool EventLogClearGlobalProperties(const char* appId);
GSK_API bool EventLogClearGlobalPropertiesV2(void);
GSK_API bool EventLogEnableRealTimeSend(bool enable);
GSK_API bool EventLogInitInstanceV2(const char* config);
GSK_API bool EventLogLauncherStartEvent(const char* appId, const char* properties);
GSK_API bool EventLogLauncherStartEventV2(const char* properties);
GSK_API bool EventLogSetEnvironment(const char* environment);
GSK_API bool EventLogSetGlobalPropertiesV2(const char* properties);
GSK_API bool EventLogSetRegionTag(const char* regionTag);
GSK_API bool EventLogSetUserDataPath(const char* path);
GSK_API bool EventLogUnsetCharacter(const char* appId);
GSK_API bool EventLogUnsetCharacterV2(void);
GSK_API bool EventLogUnsetGlobalPropertiesV2(const char* propertyKeys);
GSK_API bool EventLogUnsetUser(const char* appId);
GSK_API bool EventLogUnsetUserV2(void);
GSK_API bool EventLogUserLoginEvent(const char* appId, const char* properties);
GSK_API bool EventLogUserLoginEventV2(const char* properties);
GSK_API void EventLogBeatPause(const char* appId);
GSK_API void EventLogBeatPauseV2(void);
GSK_API void EventLogBeatResume(const char* appId);
GSK_API void EventLogBeatResumeV2(void);
GSK_API void EventLogEnableLog(bool enable);
GSK_API void EventLogFlush(const char* appId);
GSK_API void EventLogFlushV2(void);
GSK_API void EventLogFree(const char* text);
GSK_API void EventLogUninitialize(void);
GSK_API const char* EventLogGetDeviceIdProperties(const char* appId);
GSK_API const char* EventLogGetDeviceIdPropertiesV2(void);
GSK_API const char* EventLogGetPresetProperties(const char* appId);
GSK_API const char* EventLogGetPresetPropertiesV2(void);
GSK_API const char* EventLogGetStaticPresetProperties(const char* appId);
GSK_API const char* EventLogGetStaticPresetPropertiesV2(void);

#endif
