/* libWicket: the game's end of the link to Castellan, the launcher that shows the login, payment
 * and notice windows. docs/launcher.md lists the JSON of every message. */
#ifndef GSK_WICKET_H
#define GSK_WICKET_H

#include "gsk/api.h"

/** Results of Wicket_Start and Wicket_Send. */
enum {
  WICKET_OK = 0,
  WICKET_NOT_STARTED = 1,
  WICKET_ALREADY_STARTED = 2,
  WICKET_BAD_ARGUMENT = 3, /**< a text is too long, the id is out of range, or the order number
                               of a payment is too long for its result */
  WICKET_FAILED = 4        /**< the reason is on standard error */
};

/** The most bytes in the text of a message. */
enum { WICKET_LONGEST_TEXT = 2582 };

/** How long, in seconds, a launcher may take to greet before libWicket ends it: the 10 seconds for
 *  which a launcher waits for its display, and five more for a start on a busy machine. One that
 *  takes longer is held where no bound of its own reaches, such as a display that answers some
 *  connections and leaves later ones silent. */
enum { WICKET_GREETING_BOUND_SECONDS = 15 };

/** Which part of the game a message is addressed to. */
enum { WICKET_NODE_SDK = 4, WICKET_NODE_ANTI_ADDICTION = 6, WICKET_NODE_USER_INFO = 7 };

/** What the game sends. */
enum {
  WICKET_OPEN_LOGIN = 518,
  WICKET_OPEN_PAY = 520,
  WICKET_CLOSE_DIALOGS = 528,
  WICKET_OPEN_ANTI_ADDICTION_TIPS = 530,
  WICKET_OPEN_OVERTIME_TIPS = 532,
  WICKET_OPEN_USER_INFO = 535,
  WICKET_SET_WINDOW_MODE = 544,
  WICKET_OPEN_AGREEMENT = 545,
  WICKET_OPEN_CLOSE_ACCOUNT = 548,
  WICKET_OPEN_QR_LOGIN = 551,
  WICKET_LOGOUT = 566
};

/** What the launcher sends. A result with the code 100 only asks the game to show the mouse
 *  pointer; the real result follows. */
enum {
  WICKET_GREETING = 516, /**< the launcher is up, also after a restart; libWicket answers it */
  WICKET_LOGIN_RESULT = 519,
  WICKET_PAY_RESULT = 521,
  WICKET_ANTI_ADDICTION_TIPS_CLOSED = 531,
  WICKET_OVERTIME_TIPS_CLOSED = 533,
  WICKET_ANTI_ADDICTION_SHOW_MOUSE = 534,
  WICKET_USER_INFO_SHOW_MOUSE = 536,
  WICKET_USER_INFO_CLOSED = 537,
  WICKET_AGREEMENT_RESULT = 546,
  WICKET_GAME_AGREEMENT_RESULT = 547,
  WICKET_CLOSE_ACCOUNT_RESULT = 549,
  WICKET_QR_LOGIN_RESULT = 552,
  WICKET_CACHED_LOGIN_RESULT = 553
};

/** `json` is UTF-8, may be empty, and is valid during the call. */
typedef void (*Wicket_Callback)(int nodeType, int messageId, const char* json);

/** Starts the Castellan that lies beside this library. If it dies, it is started again and picks up
 *  the requests that were open. One that has not greeted within WICKET_GREETING_BOUND_SECONDS is
 *  ended. Every launcher it starts, this one and any later, inherits the environment as this call
 *  found it, from a copy that the library keeps; a later change reaches no launcher until the next
 *  Wicket_Start. That copy is whole for every variable that stays put
 *  during the call. It does not make changing the environment safe: this call reads it, and the C
 *  library's setenv is not safe beside a reader on another thread, so changing the environment
 *  during the call is the game's risk, as beside any library that reads it.
 *  `launchJson` names the game for telemetry and cache folders; `initJson` names its window.
 *  WICKET_FAILED where no display is named (DISPLAY is unset or empty), or where the link's thread
 *  cannot start (the user's processes are at their limit); a later call may try again. The link
 *  joins the game's group on that thread, so this call waits for no lock that a launcher or a
 *  thread of the link holds. Where the link cannot join (a thread of its own is refused), each
 *  request sent meanwhile gets its failure result once, and later calls of Wicket_Send give
 *  WICKET_FAILED until Wicket_Stop and a new Wicket_Start. A launcher that cannot start a thread
 *  of its own ends, and a request it held is served by the next one: its stored result, its
 *  window opened again, or else its failure.
 *  Any thread; does not wait for the launcher. `onMessage` runs inside GameWindow_Pump. */
GSK_API int Wicket_Start(const char* launchJson, const char* initJson, Wicket_Callback onMessage);

/** Sends a request, or holds it until the launcher has greeted. Requests keep their order, and one
 *  sent as the launcher dies waits for the next. If the launcher has ended and will not be
 *  restarted, a new one is started for the request. A request that a launcher took and left
 *  unanswered gets one answer from the next: the result its predecessor stored, or that of its
 *  window opened again, or else its failure result (code -1, or the close of its notice). A
 *  request that finds its window open only brings it forward, and gets no answer, ever. Where
 *  six launchers in a row end without serving (a request opens its window at most six times),
 *  or one ends without greeting because its display did not answer within its bound or it was
 *  ended for not greeting, each request held gets its failure result once, and later calls give
 *  WICKET_FAILED, each trying one more launcher, until one greets.
 *  Every result of a payment carries its `outTradeNo` whole, so a WICKET_OPEN_PAY whose
 *  `outTradeNo` takes more than 2516 bytes written in JSON is refused with WICKET_BAD_ARGUMENT
 *  before any window opens. Written, a control character takes six bytes (`\u0001`), or two for
 *  `\b \f \n \r \t`, a quote or a backslash two, and a byte that is not UTF-8 the three of a
 *  replacement character.
 *  Any thread; returns at once. */
GSK_API int Wicket_Send(int messageId, const char* json);

/** Ends the launcher, without waiting for it, and drops what has not been sent or delivered. The
 *  link's own thread tells the launcher to quit and leaves the game's group after the call has
 *  returned. Wicket_Start may follow; its link joins the group once this one has left. A game that
 *  exits without it is noticed within a second.
 *  Any thread, also from the callback. */
GSK_API void Wicket_Stop(void);

#endif
