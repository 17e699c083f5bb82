#pragma once

#include <string>
#include <vector>

namespace gsk::os {

/** Hands an address to the user's browser or whichever program is registered for it. It checks
 *  nothing: the kit calls it through openExternalLink only. */
bool openWithDesktop(const std::string& address);

/** Whether the user has asked for dark applications. Read anew at each call. */
bool desktopPrefersDark();

/** The switches that the browser engine needs on this system. They go into the arguments of the
 *  application that runs it, or into its flags; the environment is the game's and stays as it is.
 */
std::vector<std::string> browserEngineSwitches();

}  // namespace gsk::os
