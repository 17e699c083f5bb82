#include "sandbox/stage/display.h"

#include <fcntl.h>
#include <fmt/core.h>

#include <cstdlib>

#include "platform/x11/connection.h"

namespace gsk::sandbox {

Stage::Display::Display(const StageOptions& options, const std::filesystem::path& logFile)
    : log_(::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600)),
      server_(
          {.program = "Xvfb",
           .arguments = {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-dpi", "96", "-screen",
                         "0", fmt::format("{}x{}x24", options.screenWidth, options.screenHeight)},
           .errors = &log_}) {
  ::setenv("DISPLAY", (":" + server_.awaitLine()).c_str(), 1);

  // The manager runs this command once it handles windows; one mapped earlier could be missed.
  manager_.emplace(os::Command{
      .program = "openbox",
      .arguments = {"--sm-disable", "--config-file", sourceFolder() / "sandbox/stage/openbox.xml",
                    "--startup", "echo ready"},
      .errors = &log_});
  while (manager_->awaitLine() != "ready") {
  }

  if (options.screen == StageOptions::Screen::VirtualWithoutCompositor) return;
  compositor_.emplace(os::Command{.program = "xcompmgr", .errors = &log_});
  const x11::Connection x;
  await("the compositor", [&] { return x.hasCompositor(); });
}

}  // namespace gsk::sandbox
