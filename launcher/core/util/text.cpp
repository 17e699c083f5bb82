#include "launcher/core/util/text.h"

#include <fmt/chrono.h>

#include "common/base/clock.h"
#include "common/base/crypto.h"
#include "common/base/text.h"

namespace gsk::launcher {

std::string CURLEncode::Encode(std::string_view text) {
  std::string encoded;
  for (const unsigned char byte : text) {
    if (byte == ' ') {
      encoded += '+';
    } else if (byte >= '!' && byte <= '~') {
      encoded += static_cast<char>(byte);
    } else {
      encoded += fmt::format("%{:02X}", byte);
    }
  }
  return encoded;
}

std::string MakeGuidText() {
  return toUpper(replaceAll(crypto::randomUuid(), "-", ""));
}

std::string GetTimestampSecText() {
  return std::to_string(epochMilliseconds() / 1000);
}

std::string GetTimestampMsText() {
  return std::to_string(epochMilliseconds());
}

std::tm LocalTime(int64_t epochMilliseconds) {
  return fmt::localtime(static_cast<std::time_t>(epochMilliseconds / 1000));
}

std::string LogTimeText(int64_t epochMilliseconds) {
  return fmt::format("{:%Y-%m-%d %H:%M:%S}.{:3}", LocalTime(epochMilliseconds),
                     epochMilliseconds % 1000);
}

}  // namespace gsk::launcher
