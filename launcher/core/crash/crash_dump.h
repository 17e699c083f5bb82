#pragma once

#include <string>
#include <vector>

// A crash writes a dump and starts this program once more, to report and upload it.
namespace gsk::launcher {

/** Call once, on the main thread, when the reporter has its context. */
void InstallCrashHandler();

/** The game that later dumps are named for; "null" until it is set. */
void SetCrashGameId(const std::string& gameId);

/** If a crash started this process with these arguments, does that work and returns true. */
bool ReportCrashIfAsked(const std::vector<std::string>& arguments);

}  // namespace gsk::launcher
