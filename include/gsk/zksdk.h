/* libzksdk: the Ostrane account over the game window. Login, payment, the user center, the
 * game-protocol consent and the play-time rules for minors.
 *
 * Call order: ZkSdkSetUserDataPath (and, if wanted, ZkSdkSetServerType and ZkSdkSetExtraConfig),
 * ZkSdkInitLibrary, ZkSdkInit, then ZkSdkLogin or ZkSdkAutoLogin and the rest, and at the end
 * ZkSdkUnInit. ZkSdkInit may follow at once and starts the library again, after that end.
 *
 * Every function may be called on any thread and returns at once; none waits for the network or
 * a window. Texts are UTF-8 and are copied; null counts as empty. A null callback is never called.
 * Callbacks run on the game thread, inside GameWindow_Pump, unless a function says otherwise. A
 * text handed to a callback is valid only during the call.
 *
 * This release has no login or payment windows. A login succeeds without them when the launcher
 * handed in the player (the switches -token= and -tel=) or when the account cached by an earlier
 * login is still valid; where the player would have to be asked, it ends with ZKSDK_LOGIN_FAILED.
 * A payment always ends with ZKSDK_NOT_PAID.
 *
 * A child that the game forks without exec, once this library has started, ends at exit() with its
 * own status and its streams flushed. Of the exit handlers it runs only those that it registered
 * after the fork: the parent's include some of Qt's that wait for threads the child does not have.
 */
#ifndef GSK_ZKSDK_H
#define GSK_ZKSDK_H

#include "gsk/api.h"

/** Results of ZkSdkInit. */
enum {
  ZKSDK_INIT_STARTED = 0,     /**< the start goes on in the background */
  ZKSDK_INIT_NO_APP_CODE = 1, /**< the app code is empty */
  ZKSDK_INIT_FAILED = 2,      /**< no display is named, the kit's UI thread could not start, or
                                   the start failed after an earlier call */
  ZKSDK_INIT_ALREADY = 3      /**< starting or started already */
};

/** Results of ZkSdkLogin and ZkSdkAutoLogin. */
enum {
  ZKSDK_LOGIN_POSTED = 0,     /**< the callback follows */
  ZKSDK_LOGIN_NOT_INITED = 1, /**< ZkSdkInit was not called, or failed; no callback follows */
  ZKSDK_LOGIN_IN_PROGRESS = 2 /**< a login runs already; no callback follows for this call */
};

/** Codes of a ZkSdkLoginCallback. */
enum {
  ZKSDK_LOGIN_OK = 0,    /**< logged in: uid and the grant code follow */
  ZKSDK_LOGIN_FAILED = 2 /**< not logged in; the log names the reason */
};

/** Codes of a ZkSdkPayCallback. */
enum { ZKSDK_PAID = 0, ZKSDK_NOT_PAID = 1 };

/** Codes of a ZkSdkLogoutCallback. */
enum {
  ZKSDK_LOGOUT_NOTIFIED = 0, /**< the player saw why, or logged out in the user center */
  ZKSDK_LOGOUT_SILENT = 1    /**< outside the play time of a minor, without a notice */
};

/** The library logged the player out by itself. */
typedef void (*ZkSdkLogoutCallback)(int code);
/** True when the overlay shows over the game, false when it hides. */
typedef void (*ZkSdkOverlayStatusCallback)(bool shown);
/** The end of a login: ZKSDK_LOGIN_OK with the account's uid and the grant code, or
 *  ZKSDK_LOGIN_FAILED with two empty texts. */
typedef void (*ZkSdkLoginCallback)(int code, const char* uid, const char* grantCode);
/** ZKSDK_PAID or ZKSDK_NOT_PAID. */
typedef void (*ZkSdkPayCallback)(int code);
/** 0 when the user center closed, 1 when nobody is logged in. */
typedef void (*ZkSdkAccountCenterCallback)(int code, void* user);
/** 0 with {"channelProductCodeList": [...]}, or 1 with "". */
typedef void (*ZkSdkDlcCallback)(int code, const char* json, void* user);

/** The folder for "sdklogs" and "sdkdata"; by default the library's own. Call it before
 *  ZkSdkInitLibrary for the log to go there. Always true. */
GSK_API bool ZkSdkSetUserDataPath(const char* path);

/** The account service: 0 production (the default), 1 development, 2 staging, 3 stable. The
 *  telemetry follows it from the next ZkSdkInit on. */
GSK_API void ZkSdkSetServerType(int serverType);

/** {"sdk_data_path": folder}: where the login cache and the consent are kept, which N7CoreUI
 *  shares. By default the folder "mmkv" beside the library. Other members are ignored. */
GSK_API void ZkSdkSetExtraConfig(const char* json);

/** Opens the log, reads the signed configuration and the launcher's switches and starts the
 *  overlay over the game's window (its X11 id, or null for the one given to GameWindow_Attach).
 *  Later calls do nothing. The library's own threads, and the desktop's program that opens a link
 *  for the player, see the environment as the first call found it.
 *  The library's copy is whole for every variable that stays put during the call. It does not
 *  make changing the environment safe: this call reads it, the libraries that the kit loads into
 *  the game (Qt, the graphics driver, SDL) read it as they start and while they run, and the C
 *  library's setenv is not safe beside a reader on another thread. Changing the environment while
 *  the kit runs is the game's risk, as beside any library that reads it. */
GSK_API void ZkSdkInitLibrary(void* gameWindow);

/** Does nothing: the library lives until the process ends. */
GSK_API void ZkSdkUnInitLibrary(void);

/** Starts the account service for the game `appCode`: it fetches the app configuration and the
 *  server time. A login asked for meanwhile waits for them. Returns a ZKSDK_INIT_* value, at once:
 *  the kit's UI thread connects to the display and starts Qt. Both callbacks may be null; later
 *  calls replace them.
 *
 *  Where no display is named or the UI thread could not start, it returns ZKSDK_INIT_FAILED and a
 *  later call tries again. Where the start fails after ZKSDK_INIT_STARTED (the display fails or
 *  does not answer within 10 s, or Qt could not start a thread of its own), it fails for good,
 *  since Qt cannot start twice in a process: every call posted meanwhile is answered with its
 *  failure (a login with ZKSDK_LOGIN_FAILED), and from then on ZkSdkInit returns
 *  ZKSDK_INIT_FAILED and a login ZKSDK_LOGIN_NOT_INITED. */
GSK_API int ZkSdkInit(const char* appCode, ZkSdkLogoutCallback onLogout,
                      ZkSdkOverlayStatusCallback onOverlayStatus);

/** Ends what ZkSdkInit started: the player counts as logged out, a running login or payment as
 *  ended, and a DLC list still pending gets 1. The end runs on the kit's UI thread, shortly
 *  after. A ZkSdkInit called meanwhile is accepted and its start follows the end, so a login asked
 *  for after it is served; a login asked for before the end, with no ZkSdkInit since, ends with
 *  ZKSDK_LOGIN_FAILED. */
GSK_API void ZkSdkUnInit(void);

/** Logs the player in. Returns a ZKSDK_LOGIN_* value; ZKSDK_LOGIN_POSTED is followed by exactly
 *  one callback, whatever other threads call meanwhile. Of two logins asked for before the start
 *  is complete, the later callback gets the one login's answer and the earlier ends with
 *  ZKSDK_LOGIN_FAILED; so does a login posted on one thread while another thread's login that was
 *  posted first runs. */
GSK_API int ZkSdkLogin(ZkSdkLoginCallback onLogin);

/** The same, taking the cached account without asking the player. */
GSK_API int ZkSdkAutoLogin(ZkSdkLoginCallback onLogin);

/** Copies the account that an automatic login would use into `buffer`, NUL-terminated and cut to
 *  `length` bytes, and returns the bytes it needs with the NUL; -1 if there is none or the start
 *  is not complete. Call it with (NULL, 0) for the size first. */
GSK_API int ZkSdkGetAutoLoginAccount(char* buffer, int length);

/** Logs the player out and forgets the cached account. No callback follows. */
GSK_API void ZkSdkLogOut(void);

/** Buys a product. Returns 1 if nobody is logged in (no callback follows), else 0. A payment asked
 *  for while one runs answers ZKSDK_NOT_PAID at once, on the kit's UI thread. */
GSK_API int ZkSdkPayByPayment(const char* productId, const char* requestData,
                              ZkSdkPayCallback onPay);

/** The DLCs that the player owns. Without a start, or after a failed one, the callback gets 1 as
 *  when nobody is logged in; so does a list still pending at ZkSdkUnInit, once, as the end runs. */
GSK_API void ZkSdkQueryPurchasedDLCList(ZkSdkDlcCallback onList, void* user);

/** Opens the user center. Returns 1 if nobody is logged in (the callback then gets 1), else 0. A
 *  logout there reaches the ZkSdkLogoutCallback with ZKSDK_LOGOUT_NOTIFIED. */
GSK_API int ZkSdkShowAccountCenter(ZkSdkAccountCenterCallback onClose, void* user);

/** ZkSdkShowAccountCenter(NULL, NULL); the argument is not read. */
GSK_API int ZkSdkOpenProfile(void* unused);

/** Opens the customer-service site in the desktop's browser. */
GSK_API void ZkSdkOpenCustomerServiceCenter(void);

/** Shows the game-protocol consent unless the player has agreed. If the player refuses and chooses
 *  to leave, GameWindow_Pump returns 1. */
GSK_API void ZkSdkShowProtocolView(void);

/** 1 once the player has agreed to the game protocol, otherwise 0. An agreement of an earlier run
 *  counts from the moment ZkSdkShowProtocolView has looked for it. */
GSK_API int ZkSdkGetProtocolStatus(void);

/** The player is playing: a logged-in minor's play time is checked from now on. */
GSK_API void ZkSdkStartCollect(void);

/** The player is not playing (a menu, a pause): the checks wait. */
GSK_API void ZkSdkStopCollect(void);

#endif
