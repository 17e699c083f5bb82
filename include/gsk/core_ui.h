/* libN7CoreUI: consent dialogs, the captcha, the user center and agreement pages.
 *
 * A game may load this library itself, or call the same names in libTendril, which runs it in the
 * host process. The bridge does not carry the functions marked "Direct only". It declares the
 * others without results, so a source file includes either this header or gsk/tendril.h.
 *
 * Every function may be called on any thread and returns at once. Texts are UTF-8 and are copied;
 * null counts as empty. Callbacks may be null. They run on the kit's UI thread, not on the game's.
 * Call the setters first, then N7CoreUISdkInitLibrary: a Show call that comes before it is dropped
 * without an answer.
 *
 * A child that the game forks without exec, once this library has started, ends at exit() with its
 * own status and its streams flushed. Of the exit handlers it runs only those that it registered
 * after the fork: the parent's include some of Qt's that wait for threads the child does not have.
 */
#ifndef GSK_CORE_UI_H
#define GSK_CORE_UI_H

#include "gsk/api.h"
#include "gsk/callbacks.h"

/** What an N7CoreUIResultCallback receives. */
enum {
  N7COREUI_OK = 0,                  /**< agreed, or the page was closed */
  N7COREUI_FAILED = -1,             /**< refused, or the service could not be asked */
  N7COREUI_NO_PAGE = -2,            /**< the configuration has no "gameUrl" */
  N7COREUI_LOGGED_OUT = 2,          /**< the player logged out in the user center */
  N7COREUI_DEVICE_TOKEN_UPDATED = 3 /**< the user center replaced the account's device token */
};

/** The folder for "sdklogs" and "sdkdata"; by default the library's own. Always true. */
GSK_API bool N7CoreUISdkSetUserDataPath(const char* path);

/** Replaces the protocol configuration. Every member is optional:
 *
 *      {"region": "cn" or "sg", "channel": 1,
 *       "splashProtocol": {"termsUrl": "", "privacyPolicyUrl": "", "gameLicenseUrl": "",
 *                          "childrenPrivacyUrl": "", "thirdPartyInfoUrl": ""},
 *       "gameProtocol": {"gameUrl": ""}}
 *
 *  A region also sets the language: "zh-cn" for "cn", "en-us" for "sg". */
GSK_API void N7CoreUISdkSetConfig(const char* json);

/** {"sdk_data_path": folder}: where the consent is kept. Without it, consent lasts for one run.
 *
 *  Direct only, so this path does not reach the host: there a new device token is always written to
 *  the folder "mmkv" beside the library, which is zksdk's default. */
GSK_API void N7CoreUISdkSetExtraConfig(const char* json);

/** {"token": text}: the signed-in player's token. The bridge accepts the call and drops it. */
GSK_API void N7CoreUISdkSetInfo(const char* json);

/** One of zh-cn, en-us, ja-jp, ko-kr, zh-tw, de-de, es-mx, fr-fr, id-id, it-it, pt-br, ru-ru, th-th
 *  and vi-vn; anything else means en-us. Outside region "sg" it is always zh-cn. Always true. */
GSK_API bool N7CoreUISdkSetLanguage(const char* code);

/** The agreement service: 0 production (the default), 1 development, 2 staging, 3 stable.
 *  Direct only. */
GSK_API void N7CoreUISdkSetServerType(int serverType);

/** Starts the library over the game's window (its X11 id), at once: the kit's UI thread connects
 *  to the display and starts Qt. Returns
 *   - 2 when the start goes on in the background, 3 when it joined a UI thread already running;
 *   - 0 at a later call, while that start stands; a later call does nothing else;
 *   - -1 where no display is named or the UI thread could not start: every Show call is then
 *     dropped without an answer, and the next call tries again;
 *   - -1 at every call once a start has failed after returning 2 (the display failed or did not
 *     answer within 10 s, or Qt could not start a thread of its own): that is for good, since Qt
 *     cannot start twice in a process. A Show call posted before is answered with N7COREUI_FAILED,
 *     or a captcha with "web_captcha_result" {"result":2}, on the game thread in GameWindow_Pump.
 *  The library's own threads, and the desktop's program that opens a link for the player, see
 *  the environment as the first call found it.
 *  The library's copy is whole for every variable that stays put during the call. It does not
 *  make changing the environment safe: this call reads it, the libraries that the kit loads into
 *  the game (Qt, the graphics driver, SDL) read it as they start and while they run, and the C
 *  library's setenv is not safe beside a reader on another thread. Changing the environment while
 *  the kit runs is the game's risk, as beside any library that reads it. */
GSK_API int N7CoreUISdkInitLibrary(void* gameWindow);

/** Does nothing: the library lives until the process ends. */
GSK_API void N7CoreUISdkUnInitLibrary(void);

/** Shows the first-run consent dialog, unless the player has agreed before. If the player refuses
 *  and chooses to leave, GameWindow_Pump returns 1. Direct only. */
GSK_API void N7CoreUISdkShowProtocolView(void);

/** 1 once the player has agreed in the first-run dialog, otherwise 0. An earlier run's consent
 *  counts shortly after N7CoreUISdkInitLibrary. Direct only. */
GSK_API int N7CoreUISdkGetProtocolStatus(void);

/** Asks the service which agreements the signed-in player has accepted, and asks the player for
 *  those that are new or changed. Answers once, with N7COREUI_OK or N7COREUI_FAILED. Direct only.
 *
 *  This function and the next share one callback: the latest given receives every answer. */
GSK_API void N7CoreUISdkShowGameProtocolView(N7CoreUIResultCallback onResult);

/** Opens "gameUrl" through the bridge, with {protocol_type}, {n7_token}, {channel} and, in region
 *  "sg", {language} filled in. Answers N7COREUI_OK on closing, or N7COREUI_NO_PAGE. */
GSK_API void N7CoreUISdkShowGameProtocol(const char* type, N7CoreUIResultCallback onResult);

/** Opens an agreement page. Answers N7COREUI_OK when the window closes. */
GSK_API void N7CoreUISdkShowUserProtocol(const char* url, N7CoreUIResultCallback onResult);

/** Opens the user center, in the same window as agreement pages. Answers N7COREUI_OK when the
 *  window closes, followed by N7COREUI_LOGGED_OUT if a logout closed it. While it is open,
 *  N7COREUI_DEVICE_TOKEN_UPDATED may come any number of times. */
GSK_API void N7CoreUISdkShowUserCenter(const char* url, N7CoreUIResultCallback onResult);

/** Shows the captcha. `json` holds texts: "gt", "challenge", "new_captcha" and "success" in region
 *  "cn"; "geetestId", "challenge", "riskType" and "lang" in "sg"; optionally "skin". If it is not
 *  JSON, nothing happens.
 *
 *  The latest callback receives every message of the page. "web_captcha_result" comes once for each
 *  captcha the player sees, and last: {"result":0,"data":{...}} when solved and {"result":2} when
 *  closed. The player closes it with the page's button or with Escape; the library closes it when
 *  its page goes to another address, or when the page keeps crashing. After "web_captcha_error" or
 *  "web_captcha_init_error" the page stays until it is closed.
 *
 *  One captcha shows at a time: a call while one is up shows its page in that one, in place of the
 *  page there, and the one result that ends it answers both calls. */
GSK_API void N7CoreUISdkShowCaptca(const char* json, N7CoreUICaptchaCallback onMessage);

#endif
