#include "common/account/sdk_config.h"

#include <nlohmann/json.hpp>

#include "common/base/log.h"
#include "platform/os/module.h"

namespace gsk {

std::optional<Json> readSdkConfig(const ConfigFile& config, std::string_view whenMissing) {
  const SignedText file = readSignedFile(config.in(os::moduleFolder()), config.family);
  if (file.status != SignedText::Status::Verified) {
    LOG_ERROR("{}",
              file.status == SignedText::Status::Missing ? whenMissing : "VerifySignature fail");
    return std::nullopt;
  }
  // Some signing tools pad the text with NULs.
  const std::string_view text = file.text;
  return parseJsonObject(text.substr(0, text.find('\0'))).value_or(Json::object());
}

}  // namespace gsk
