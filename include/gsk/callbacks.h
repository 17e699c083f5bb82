/* The kinds of callback that libTendril, libGlasswing and libN7CoreUI share.
 * A text handed to a callback is UTF-8, never null, and valid only during the call. */
#ifndef GSK_CALLBACKS_H
#define GSK_CALLBACKS_H

#include "gsk/api.h"

typedef void (*GlasswingStringCallback)(const char* text);
typedef void (*GlasswingIntCallback)(int value);

/** The code with which a page or dialog ended. */
typedef void (*N7CoreUIResultCallback)(int code);
/** One message of a captcha page, such as "web_captcha_result" with its JSON text. */
typedef void (*N7CoreUICaptchaCallback)(const char* msgType, const char* msgData);

#endif
