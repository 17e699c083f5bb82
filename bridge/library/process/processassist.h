#pragma once

#include <string>

// Setting the library up, as the game's side of the bridge or as the host's.
namespace gsk::tendril::ProcessAsist {

void setUserDataPath(const std::string& path);

/** On the host's side it returns only when the UI ends. */
void setupGlobalConfig(const std::string& text);

}  // namespace gsk::tendril::ProcessAsist
