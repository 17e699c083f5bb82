#include <sstream>

#include "platform/os/desktop.h"
#include "platform/os/files.h"
#include "platform/os/process.h"

namespace gsk::os {

bool openWithDesktop(const std::string& address) {
  return spawnAndForget({.program = "xdg-open", .arguments = {address}});
}

// Desktops mirror the choice into this file for the applications that cannot ask them.
bool desktopPrefersDark() {
  std::istringstream lines(readFile(userConfigFolder() / "gtk-3.0/settings.ini").value_or(""));
  for (std::string line; std::getline(lines, line);) {
    std::erase_if(line, [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
    if (line.starts_with("gtk-application-prefer-dark-theme=")) {
      return line.ends_with("=1") || line.ends_with("=true");
    }
  }
  return false;
}

std::vector<std::string> browserEngineSwitches() {
  // The engine refuses to start its sandbox as root.
  if (isSuperuser()) return {"--no-sandbox"};
  return {};
}

}  // namespace gsk::os
