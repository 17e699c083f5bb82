#include "sandbox/stage/launcher.h"

#include "sandbox/demo/tour.h"
#include "sandbox/stage/programs.h"

namespace gsk::sandbox {
namespace {

void play(Tour& tour) {
  const char* ready = "platform_exe_init.get_Login_type.api";
  const size_t readyBefore = launcherEvents(tour.services(), ready).size();
  tour.choose("launcher.start");
  tour.expect("launcher.516");
  awaitLauncherEvents(tour.services(), ready, readyBefore + 1);

  // A launcher that dies comes back by itself.
  killProcess(tour.stage().processes("Castellan").at(0));
  tour.expect("launcher.516");
  tour.picture("launcher-restarted");

  tour.choose("launcher.stop");
  tour.expect("launcher", "stopped");
  await("the launcher's end", [&] { return tour.stage().processes("Castellan").empty(); });
}

const Chapter kLauncher(40, "launcher", play);

}  // namespace
}  // namespace gsk::sandbox
