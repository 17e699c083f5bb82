#include "accountsdk/core/manage/launcher_values.h"

#include "accountsdk/core/cipher/xxtea.h"
#include "common/base/crypto.h"
#include "common/base/log.h"
#include "common/base/settings.h"
#include "platform/os/process.h"

namespace gsk::zksdk {
namespace {

constexpr std::string_view kKeySetting = "launcher_value_key";

struct Switch {
  std::string_view prefix;
  std::string LauncherValues::*field;
  bool enciphered;
};

// Tested in this order; the first that starts an argument decides.
constexpr Switch kSwitches[] = {
    {"-token=", &LauncherValues::token, true},
    {"-tel=", &LauncherValues::phone, false},
    {"-launcher_device_token=", &LauncherValues::deviceToken, true},
    {"-launcher_3rdparty_nickname=", &LauncherValues::nickname, true},
    {"-launcher_3rdparty_channel=", &LauncherValues::channel, false},
    {"-launcher_account_id=", &LauncherValues::accountId, false},
};

}  // namespace

std::string decodeLauncherValue(std::string_view text, std::string_view key) {
  if (text.empty() || text.size() % 4 != 0) return "";
  const auto bytes = crypto::base64Decode(text);
  if (!bytes) return "";
  return xxteaDecrypt(*bytes, key).value_or("");
}

LauncherValues parseLauncherCommandLine(const std::vector<std::string>& arguments,
                                        std::string_view key) {
  LauncherValues values;
  for (const std::string& argument : arguments) {
    for (const Switch& option : kSwitches) {
      if (!argument.starts_with(option.prefix)) continue;
      const std::string_view value = std::string_view(argument).substr(option.prefix.size());
      values.*option.field =
          option.enciphered ? decodeLauncherValue(value, key) : std::string(value);
      break;
    }
  }
  return values;
}

void readLauncherCommandLine() {
  const std::string key = Settings::instance().key(kKeySetting).value_or("");
  QZksdkData::instance().setLauncherValues(parseLauncherCommandLine(os::commandLine(), key));
}

}  // namespace gsk::zksdk
