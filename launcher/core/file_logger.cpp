#include "launcher/core/file_logger.h"

#include <cstdio>
#include <memory>

#include "common/base/clock.h"
#include "launcher/core/util/ini_file.h"
#include "launcher/core/util/text.h"
#include "platform/os/files.h"
#include "platform/os/module.h"

namespace gsk::launcher {
namespace fs = std::filesystem;
namespace {

std::string todaysFileName() {
  const std::tm today = LocalTime(epochMilliseconds());
  return fmt::format("{}_{}_{}_{}.log", os::programPath().filename().string(), today.tm_year + 1900,
                     today.tm_mon + 1, today.tm_mday);
}

std::optional<fs::path> ReadLogSwitch() {
  CIniFile ini(os::moduleFolder() / "TavGameSDK.ini");
  if (ini.GetSection("CONFIG")["CreateLogFile"] != "1") return std::nullopt;
  return os::moduleFolder() / "TavSDKLog";
}

}  // namespace

CFileLogger::CFileLogger(const std::optional<fs::path>& folder) {
  if (!folder) return;
  for (const fs::path& place : {*folder, os::homeFolder() / "Documents"}) {
    const fs::path file = place / todaysFileName();
    if (os::createFolders(place) && os::createPrivateFile(file)) {
      std::error_code ignored;
      fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, ignored);
      file_.open(file, std::ios::app);
    }
    if (file_.is_open()) return;
  }
}

void CFileLogger::Write(const log::Place& place, std::string_view text) {
  const std::string line =
      fmt::format("{} [{}<{}>{}] : {}\n", LogTimeText(epochMilliseconds()),
                  fs::path(place.file).filename().string(), place.line, place.function, text);
  const std::lock_guard lock(mutex_);
  std::fwrite(line.data(), 1, line.size(), stderr);
  if (file_.is_open()) file_ << line << std::flush;
}

void StartLog() {
  log::toSink([logger = std::make_shared<CFileLogger>(ReadLogSwitch())](
                  log::Level, const log::Place& place, std::string_view text) {
    logger->Write(place, text);
  });
}

}  // namespace gsk::launcher
