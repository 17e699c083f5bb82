// Stands in for the crash reporter that a game may have loaded. It writes to crash_reports.log in
// the temporary folder: one line when it starts in a process, and one if that process crashes.

#include <fmt/core.h>

#include <csignal>
#include <filesystem>

#include "common/base/immortal.h"
#include "common/base/text.h"
#include "gsk/api.h"
#include "sandbox/libraries/append_line.h"

namespace {

using namespace gsk;

struct Reporter {
  std::string version;
  std::string serverUrl;
  // Prepared beforehand: a signal handler may do no more than write.
  std::string crashLine;
  os::Descriptor file;
};

Immortal<Reporter> reporter;

void onCrash(int signal) {
  reporter->file.writeAll(reporter->crashLine);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

GSK_API void CS_SetAppVersion(const char* version) {
  reporter->version = textOf(version);
}

GSK_API void CS_ConfigCrashServerUrl(const char* url) {
  reporter->serverUrl = textOf(url);
}

GSK_API void CS_InitWithAppId(const char* appId) {
  std::error_code ignored;
  const auto file = std::filesystem::temp_directory_path(ignored) / "crash_reports.log";
  const std::string subject = fmt::format("app={} version={} server={}\n", textOf(appId),
                                          reporter->version, reporter->serverUrl);
  reporter->file = sandbox::openForAppending(file.c_str());
  reporter->file.writeAll("started " + subject);
  reporter->crashLine = "crashed " + subject;
  for (const int signal : {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV}) std::signal(signal, onCrash);
}
