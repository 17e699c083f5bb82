/* The sample game's window on the account library's widgets, which the library shows through its
 * own windows in a game. Sandbox only: nothing of the kit loads it. */
#ifndef ZK_GALLERY_H
#define ZK_GALLERY_H

#include "gsk/api.h"

/** Gets "name: outcome" texts. Runs on the overlay's thread. */
typedef void (*ZkGalleryCallback)(const char* text);

/** Starts the overlay over the game's window, in "zh-cn" or "en-us", with the sandbox services at
 *  the base address. Game thread, once. */
GSK_API void ZkGallery_Start(const char* language, const char* servicesAddress,
                             ZkGalleryCallback onResult);

/** Shows one widget: "dialog", "message", "choice", "notice", "toast", "tooltip", "loading",
 *  "consent", "welcome", "qr", "web",
 *  "weberror" or "ninegrid". Any thread. */
GSK_API void ZkGallery_Show(const char* widget);

/** Switches the language of the widgets shown from now on. Any thread. */
GSK_API void ZkGallery_SetLanguage(const char* language);

/** Closes whatever the gallery shows. Any thread. */
GSK_API void ZkGallery_CloseAll(void);

#endif
