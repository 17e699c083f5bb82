#include "bridge/host/host_options.h"

#include <cstdlib>
#include <optional>

#include "bridge/host_switches.h"

namespace gsk::tendril {

HostOptions HostOptions::parse(const std::vector<std::string>& arguments) {
  const auto find = [&](std::string_view name) {
    std::optional<std::string> value;
    for (const std::string& argument : arguments) {
      if (argument.starts_with(name)) value = argument.substr(name.size());
    }
    return value;
  };
  const auto text = [&](std::string_view name) { return find(name).value_or(""); };
  const auto number = [&](std::string_view name) { return std::atoll(text(name).c_str()); };
  const auto textOrZero = [&](std::string_view name) {
    return text(name).empty() ? "0" : text(name);
  };
  const auto channelName = [&](std::string_view name) {
    return find(name) ? text(name) + kChannelSuffix : "";
  };

  return {
      .gameHandle = number(kGameHandleSwitch),
      .parentId = number(kParentSwitch),
      .sender = channelName(kSenderSwitch),
      .receiver = channelName(kReceiverSwitch),
      .userPath = text(kUserPathSwitch),
      .crashLibrary = text(kCrashLibrarySwitch),
      .crashAppId = text(kCrashAppIdSwitch),
      .uploadUrl = text(kUploadUrlSwitch),
      .version = text(kAppCodeSwitch) + "_" + textOrZero(kChannelSwitch) + "_" +
                 textOrZero(kSubChannelSwitch),
  };
}

}  // namespace gsk::tendril
