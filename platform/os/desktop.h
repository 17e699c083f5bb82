#pragma once

#include <string>

namespace gsk::os {

/** Hands an address to the user's browser or whichever program is registered for it. It checks
 *  nothing: the kit calls it through openExternalLink only. */
bool openWithDesktop(const std::string& address);

/** Whether the user has asked for dark applications. Read anew at each call. */
bool desktopPrefersDark();

/** Sets what the browser engine reads from the environment. Call it before the engine starts. */
void prepareBrowserEngine();

}  // namespace gsk::os
