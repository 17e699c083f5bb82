#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string_view>

#include "common/base/log.h"

namespace gsk::launcher {

/** The launcher's debug log: standard error always, and a dated file on request. Any thread. */
class CFileLogger {
 public:
  /** Appends to the day's file in `folder`, or in the user's documents if it cannot write there. */
  explicit CFileLogger(const std::optional<std::filesystem::path>& folder);

  void Write(const log::Place& place, std::string_view text);

 private:
  std::mutex mutex_;
  std::ofstream file_;
};

/** Sends this process's log to a CFileLogger, with a file if TavGameSDK.ini asks for one. */
void StartLog();

}  // namespace gsk::launcher
