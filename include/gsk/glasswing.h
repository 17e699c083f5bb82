/* libGlasswing: web content over the game window, in the game's own process.
 *
 * Call GameWindow_Attach, the setters and GlasswingInitSync in that order, then GlasswingTickEvent
 * and GameWindow_Pump once a frame. Before GlasswingInitSync no window opens.
 *
 * Unless a function says otherwise:
 *  - It may be called on any thread, also from a callback, and returns at once.
 *  - Texts are UTF-8 and are copied; null counts as "". A callback may be null.
 *  - There is one callback per function: a later call replaces it, even one that is refused.
 *
 * Callbacks run on the game thread, inside GameWindow_Pump. Those marked "after a tick" first wait
 * for GlasswingTickEvent.
 *
 * libTendril offers most of these functions from a process of their own, under the same names:
 * include either this header or tendril.h in one source file.
 *
 * A child that the game forks without exec, once this library has started, ends at exit() with its
 * own status and its streams flushed. Of the exit handlers it runs only those that it registered
 * after the fork: the parent's include some of Qt's that wait for threads the child does not have.
 */
#ifndef GSK_GLASSWING_H
#define GSK_GLASSWING_H

#include "gsk/callbacks.h"

/* ---- Set-up. A setter that is given null does nothing. -------------------------------------- */

/** Has the log written to sdklogs/ZkWebview.log in this folder, if it exists, and not beside the
 *  library. False for null, and after GlasswingInitSync. */
GSK_API bool GlasswingSetUserDataPath(const char* path);

/** "cn" or "sg". Required before GlasswingInitSync, here or in GlasswingSetupGlobalConfig. */
GSK_API void GlasswingSetRegion(const char* region);

/** One of zh-cn, zh-tw, en-us, ja-jp, ko-kr, es-mx, pt-br, fr-fr, de-de, ru-ru, it-it, id-id, th-th
 *  and vi-vn. The default is zh-cn in the region "cn", otherwise en-us. A change refreshes the red
 *  dots that depend on it. */
GSK_API void GlasswingSetLanguage(const char* language);

/** The player's game server. A change refreshes the red dots that depend on it. */
GSK_API void GlasswingSetServer(const char* server);

/** Pages get it in their address. Logs and telemetry never do. */
GSK_API void GlasswingSetPlayerToken(const char* playerToken);

/** A JSON object whose "sdk_data_path" is the folder of the shared login cache.
 *  Before GlasswingInitSync. */
GSK_API void GlasswingSetExtraConfig(const char* json);

/** `env` is "prod", "dev", "staging" or "stable".
 *  `globalConfig` is empty or a JSON object with any of "region", "channel" (a number),
 *  "subchannel" and "disableTickEvent" (true: no callback waits for a tick).
 *  `businessConfig` is empty or a bulletin configuration to use in place of the signed one. */
GSK_API void GlasswingSetupGlobalConfig(const char* env, const char* globalConfig,
                                        const char* businessConfig);

/** Reads the signed configuration, starts the overlay, asks for the red dots and preloads pages.
 *  It waits for neither the network, the display, Qt nor the browser engine. Where the overlay's
 *  start fails, at the call (no display is named, or the kit's UI thread cannot start) or later
 *  (the display fails or does not answer within 10 s, or Qt is refused a thread), each call with a
 *  result, posted before or after, gets its failure once. Only the first
 * call counts, even if it failed for want of a region. The library's own threads, and the desktop's
 *  program that opens a link for the player, see the environment as the first call found it, never
 *  a later change.
 *  The library's copy is whole for every variable that stays put during the call. It does not
 *  make changing the environment safe: this call reads it, the libraries that the kit loads into
 *  the game (Qt, the graphics driver, SDL) read it as they start and while they run, and the C
 *  library's setenv is not safe beside a reader on another thread. Changing the environment while
 *  the kit runs is the game's risk, as beside any library that reads it. */
GSK_API void GlasswingInitSync(void);

/** Releases the callbacks that wait for a tick, and returns 0. With none it costs next to nothing.
 */
GSK_API int GlasswingTickEvent(void);

/** Releases a text from BulletinSDK_GetRedDotState; null is ignored. */
GSK_API void GlasswingNativeStringFree(const char* text);

/* ---- Bulletins ------------------------------------------------------------------------------ */

/** The "errorCode" with which a bulletin or portal page fails to open. */
enum {
  GLASSWING_ERROR_NO_PAGE = 0,      /**< the configuration has no such page */
  GLASSWING_ERROR_ALREADY_OPEN = 1, /**< the open page stays, and will report its own end */
  GLASSWING_ERROR_LOAD_FAILED =
      2,                        /**< network, HTTP status, certificate or repeated crashes;
                                   with "msg" "the overlay could not start." where it could not */
  GLASSWING_ERROR_TIMED_OUT = 3 /**< the page did not say "ready" within ten seconds */
};

/** Opens the bulletin of the given type over the game window. After a tick `onResult` gets one
 *  JSON text: {"code":0} when it has closed, {"code":1,"errorCode":n} when it could not open. */
GSK_API void BulletinSDK_OpenBulletin(const char* type, GlasswingStringCallback onResult);
GSK_API void BulletinSDK_CloseBulletin(void);

/** Has the bulletin page show a toast. Levels: 0 information, 1 warning, 2 error. */
GSK_API void BulletinSDK_ShowWebToast(int level, const char* message);

/** After a tick `listener` gets each change of a type's flags, and each link into the game:
 *    {"data":{"showPopup":false,"showRedDot":true,"target":"news"},"eventCode":0}
 *    {"data":{"url":"game://shop"},"eventCode":1}
 *  It is not told of the flags found at the start: ask BulletinSDK_GetRedDotState. */
GSK_API void BulletinSDK_RegisterBulletinEventListener(GlasswingStringCallback listener);

/** Asks the service for news of this type; a change reaches the listener. While the bulletin of
 *  that type is open the question waits. */
GSK_API void BulletinSDK_RequestPopupAndRedDot(const char* type);

/** {"showPopup":false,"showRedDot":true}, from memory; both are false for an unknown type.
 *  Release it with GlasswingNativeStringFree. Each call is also a telemetry event. */
GSK_API const char* BulletinSDK_GetRedDotState(const char* type);

/* ---- Web portal ----------------------------------------------------------------------------- */

/** Opens a page of the portal. The members of the JSON object `urlParams`, which may be empty, fill
 *  the {placeholders} in its address. `onResult` is as for BulletinSDK_OpenBulletin. */
GSK_API void WebPortalSDK_Open(const char* target, const char* urlParams,
                               GlasswingStringCallback onResult);
GSK_API void WebPortalSDK_Close(void);

/** After a tick `listener` gets {"url":"game://shop"} for each link into the game. The text is the
 *  page's own: check it before acting on it. */
GSK_API void WebPortalSDK_RegisterSchemeJumpListener(GlasswingStringCallback listener);

/** Has the portal page show a toast, with the levels of BulletinSDK_ShowWebToast. */
GSK_API void WebPortalSDK_ShowWebToast(int level, const char* message);

/* ---- Mini web view -------------------------------------------------------------------------- */

/** Shows one page under a title bar that mouse, keyboard and gamepad can use. `styleConfig` is
 *  empty or a JSON object whose "theme_mode" is 1 (dark), 2 (light) or 0 (as the desktop).
 *  After a tick `onResult` gets {"code":0} when the view has closed, or {"code":1,"msg":...} with
 *  "url is empty", "page crashed", "miniwebview is already opened." or "the overlay could not
 *  start.". A page that cannot be loaded is no result: the player is offered to try again.
 *
 *  There is one mini view, which customer service and the links of bulletin and portal pages also
 *  use. Only pages from the origin of `url` may read the player's ids and upload the logs. */
GSK_API void MiniGlasswingLoad(const char* url, const char* styleConfig,
                               GlasswingStringCallback onResult);
/** Closes the mini view, whoever opened it. */
GSK_API void MiniGlasswingClose(void);

/* ---- Customer service ----------------------------------------------------------------------- */

/** What the customer-service callback receives. */
enum {
  GLASSWING_CUSTOMER_SERVICE_CLOSED = 0,
  GLASSWING_CUSTOMER_SERVICE_NOT_OPENED = 4 /**< no page, bad JSON, the mini view is in use, or
                                                 the overlay could not start */
};

/** Opens the support page in the mini view. `roleInformation` is a JSON object with any of the
 *  texts "roleId", "roleName", "roleLevel", "serverName" and "clientVersion". Its closing is also
 *  told to the callback of the last MiniGlasswingLoad. */
GSK_API void CustomServiceSDK_OpenCustomerService(const char* roleInformation);
GSK_API void CustomServiceSDK_RegisterCustomerServiceCallback(GlasswingIntCallback onEvent);

/** `onCount` gets the number of unread support messages, or the last one known if the service
 *  fails. It is not called if support is not configured or the reply is unreadable. In the region
 *  "cn" it gets 0 before this call returns, on the caller's thread. */
GSK_API void CustomServiceSDK_RequestCustomerServiceUnreadMessageCount(
    const char* roleId, GlasswingIntCallback onCount);

/* ---- Pay view. libTendril does not offer it: a game that wants it loads libGlasswing. -------- */

/** Shows a payment page over the whole game window, in a browser that keeps nothing on disk. A new
 *  window that the page asks for takes its place until that closes. Only the player, the page or a
 *  blocked address closes it.
 *  `styleConfig` is as for MiniGlasswingLoad; `functionConfig` is reserved, pass "{}".
 *  `onResult` gets {"code":0} when the view has closed, or {"code":1,"msg":...} with "url is
 * empty", "pvwebview is already opened." or "the overlay could not start.". */
GSK_API void PvGlasswing_LoadFromNative(const char* url, const char* styleConfig,
                                        const char* functionConfig,
                                        GlasswingStringCallback onResult);
/** The same for an HTML text, which may take up to 2 MB once percent-encoded. An empty one gives
 *  "html is empty". */
GSK_API void PvGlasswing_SetHtmlFromNative(const char* html, const char* styleConfig,
                                           const char* functionConfig,
                                           GlasswingStringCallback onResult);

/** From the next pay view on, an address that holds this text (case counts), in any frame, closes
 *  the view. The server still gets the request. A page's new windows are not watched.
 *  Any page can go to any address: confirm a payment with your server. */
GSK_API void PvGlasswing_BLockUrl(const char* pattern);
GSK_API void PvGlasswing_UnBLockUrl(const char* pattern);
/** `onBlocked` gets {"url":...} with the blocked address, just before the view's {"code":0}. */
GSK_API void PvGlasswing_RegisterBlockCallback(GlasswingStringCallback onBlocked);

#endif
