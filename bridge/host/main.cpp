// The Tendril host: the process beside the game in which libTendril runs the overlay and the
// libraries behind the bridge.

#include <nlohmann/json.hpp>

#include <utility>

#include "bridge/host/host_options.h"
#include "common/base/guarded.h"
#include "common/base/json.h"
#include "gsk/tendril.h"
#include "platform/os/module.h"
#include "platform/os/process.h"
#include "platform/os/quick_end.h"
#include "platform/os/standard_streams.h"
#include "platform/os/thread.h"
#include "platform/x11/display_hold.h"

// Graphics drivers that look for these words run the program on the discrete adapter.
extern "C" {
[[gnu::visibility("default")]] uint32_t NvOptimusEnablement = 1;
[[gnu::visibility("default")]] uint32_t AmdPowerXpressRequestHighPerformance = 1;
}

namespace gsk::tendril {
namespace {

/** The two entries of libTendril that the host calls; null without it. */
struct N7Platform {
  static N7Platform Init() {
    const auto library = os::Library::loadSibling("Tendril");
    if (!library) LOG_ERROR("load Tendril error:{}", library.error());
    return {GSK_ENTRY(library, PlatformSDK_SetUserDataPath),
            GSK_ENTRY(library, PlatformSDK_SetupGlobalConfig)};
  }

  decltype(PlatformSDK_SetUserDataPath)* setUserDataPath;
  decltype(PlatformSDK_SetupGlobalConfig)* setupGlobalConfig;
};

void ParentWatcher(int64_t parentId) {
  if (std::in_range<os::ProcessId>(parentId)) {
    if (auto parent = os::Process::open(static_cast<os::ProcessId>(parentId))) parent->wait();
  }
  // Not exit: it would destroy statics under the threads that are still using them.
  os::endNow(0);
}

void InitCrashReport(const HostOptions& options) {
  const std::pair<const char*, const std::string&> CrashReportTable[] = {
      {"CS_SetAppVersion", options.version},
      {"CS_ConfigCrashServerUrl", options.uploadUrl},
      {"CS_InitWithAppId", options.crashAppId},
  };
  const auto library = os::Library::load(options.crashLibrary);
  for (const auto& [name, value] : CrashReportTable) {
    if (auto* entry = library.find<void(const char*)>(name)) entry(value.c_str());
  }
}

std::string BuildPlatformConfig(const HostOptions& options) {
  return compactJson({{"gameHandle", options.gameHandle},
                      {"receiver", options.receiver},
                      {"sender", options.sender},
                      {"server", false}});
}

/** False if no thread can be had for it: a host that cannot see its game end must not start. */
bool WatchParent(int64_t parentId) {
  const os::StartedThread started =
      os::startDetachedThread("gsk parent", [parentId] { ParentWatcher(parentId); });
  if (!started) {
    LOG_ERROR("cannot start a thread to watch the game ({}): the host ends", started.refusal);
  }
  return static_cast<bool>(started);
}

/** False if the display that the overlay is to use cannot be reached within the bound: Qt would
 *  end the host with an abort, which reads as a crash, or wait for good. The connection is held
 *  for as long as the host runs. */
bool HoldDisplay() {
  const std::optional<std::string> display = x11::displayForWindows();
  if (!display) return true;
  static const x11::DisplayHold held = x11::holdDisplay(*display);
  if (!held) LOG_ERROR("{}: the host ends", x11::describe(held.failure.value()));
  return static_cast<bool>(held);
}

int HelperMain(const std::vector<std::string>& arguments) {
  const HostOptions options = HostOptions::parse(arguments);
  if (options.parentId != 0 && !WatchParent(options.parentId)) return 1;
  if (!HoldDisplay()) return 1;

  const N7Platform platform = N7Platform::Init();
  if (platform.setUserDataPath) platform.setUserDataPath(options.userPath.c_str());
  InitCrashReport(options);
  if (platform.setupGlobalConfig) {
    platform.setupGlobalConfig("", BuildPlatformConfig(options).c_str(), options.receiver.c_str());
  }
  return 0;
}

}  // namespace
}  // namespace gsk::tendril

int main(int count, char** arguments) {
  gsk::os::fillClosedStandardStreams();
  gsk::log::toConsole("Tendril");
  const int code = gsk::guarded(
      [&] {
        return gsk::tendril::HelperMain({arguments, arguments + count});
      },
      -1);
  // As the watch of the game does: threads that started, or failed to, may still use the statics.
  gsk::os::endNow(code);
}
