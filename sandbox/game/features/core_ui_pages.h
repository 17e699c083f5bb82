#pragma once

#include <string>

// The core UI's pages in the bridge's host, which the consent dialogs of the game's own core UI
// also use for their links.
namespace sample {

/** The sandbox's agreement page for one agreement. */
std::string agreementPage(const std::string& name);

/** Starts the bridge and the core UI in its host, the first time it is called. */
void startCoreUiPages();

}  // namespace sample
