#include "bridge/library/process/server/host_command.h"

#include "bridge/host_switches.h"
#include "bridge/library/process/process_config.h"
#include "common/base/crypto.h"
#include "common/base/guarded.h"
#include "common/base/text.h"
#include "platform/os/module.h"

namespace gsk::tendril {
namespace {

constexpr std::string_view kCrashLibrary = "CrashSight64";

std::string createChannelId(const char* fallback) {
  return guarded([] { return toUpper(crypto::randomUuid()); }, fallback);
}

std::string loadedCrashLibrary() {
  const auto folder = os::loadedLibraryFolder(kCrashLibrary);
  return folder ? (*folder / os::libraryFileName(kCrashLibrary)).string() : "";
}

}  // namespace

ChannelIds ChannelIds::create() {
  return {createChannelId("BF288FD3-E18E-42EB-BC62-F7E50092B2A7"),
          createChannelId("05670E9C-D51F-44E1-BD39-9BEB0AB679F3")};
}

os::Command hostCommand(const ICPServerConfig& config, const ChannelIds& ids) {
  const std::string userDataPath = ProcessConfig::Locked()->userDataPath;
  const std::pair<std::string_view, std::string> switches[] = {
      {kGameHandleSwitch, std::to_string(config.gameHandle)},
      {kParentSwitch, std::to_string(os::currentProcessId())},
      {kCrashAppIdSwitch, config.crashAppId},
      {kAppCodeSwitch, config.appCode},
      {kChannelSwitch, config.channel},
      {kSubChannelSwitch, config.subChannel},
      {kUploadUrlSwitch, config.uploadUrl},
      {kCrashLibrarySwitch, loadedCrashLibrary()},
      {kUserPathSwitch, userDataPath},
      {kSenderSwitch, ids.receiveId},
      {kReceiverSwitch, ids.sendId},
  };
  os::Command command{.program = os::moduleFolder() / "Tendril"};
  for (const auto& [name, value] : switches) command.arguments.push_back(std::string(name) + value);
  return command;
}

}  // namespace gsk::tendril
