#include <cstdlib>

#include "platform/os/desktop.h"
#include "platform/os/process.h"

namespace gsk::os {

bool openWithDesktop(const std::string& address) {
  return spawnAndForget({.program = "xdg-open", .arguments = {address}});
}

void prepareBrowserEngine() {
  // The engine refuses to start its sandbox as root.
  if (isSuperuser()) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
}

}  // namespace gsk::os
