#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace gsk::os {

struct CrashPlan {
  /** The dump's path is the prefix, the local time as "YYYYMMDD-HHMMSS", "-", the process id, "-",
   *  the thread id and the suffix. Its folder is created at the crash. */
  std::string pathPrefix;
  std::string pathSuffix;
  /** Started once the dump is written, with two more arguments: the dump's path and the time of
   *  the crash in milliseconds since 1970. */
  std::filesystem::path reporter;
  std::vector<std::string> arguments;
};

/** From now on a crash writes the signal, the registers, a backtrace and the mappings to a dump,
 *  starts the reporter and then ends the process as it would have. Under a debugger it does none of
 *  this. A later call replaces the plan. For the kit's own programs only, never inside a game; make
 *  the first call on the main thread. */
void handleCrashes(const CrashPlan& plan);

}  // namespace gsk::os
