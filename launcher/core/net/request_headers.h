#pragma once

#include <string>
#include <string_view>

#include "launcher/core/net/transfer.h"

// The header blocks that the services expect.
namespace gsk::launcher {

/** How the services know this machine; CEventReporter::device has it. */
struct DeviceHeaders {
  std::string udid;
  std::string udid2;
  std::string osVersion;
};

HttpHeaders BuildFormHeaders();
HttpHeaders BuildContentHeaders(std::string_view contentType);
HttpHeaders BuildCollectorHeaders(const std::string& signature);
HttpHeaders BuildSdkFormHeaders(const DeviceHeaders& device);
HttpHeaders BuildDeviceFormHeaders(const DeviceHeaders& device);

}  // namespace gsk::launcher
