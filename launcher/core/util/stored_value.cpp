#include "launcher/core/util/stored_value.h"

#include <algorithm>

#include "common/base/crypto.h"
#include "common/base/log.h"
#include "common/base/settings.h"
#include "common/base/text.h"

namespace gsk::launcher {
namespace {

constexpr size_t kBlock = 16;
constexpr std::string_view kDigits = "0123456789ABCDEF";

std::optional<crypto::AesCipher> cipherFor(const std::string& key) {
  if (key.size() != kBlock) {
    LOG_ERROR("[keys] launcher_storage_key must have {} characters", kBlock);
    return std::nullopt;
  }
  return crypto::AesCipher{.key = key,
                           .mode = crypto::AesCipher::Mode::Ecb,
                           .padding = crypto::AesCipher::Padding::None};
}

// Anything but an upper-case digit ends its pair early.
std::string HexToBytes(std::string_view digits) {
  std::string bytes(digits.size() / 2, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    for (const char digit : digits.substr(2 * i, 2)) {
      const size_t value = kDigits.find(digit);
      if (value == kDigits.npos) break;
      bytes[i] = static_cast<char>(bytes[i] * 16 + value);
    }
  }
  return bytes;
}

size_t padLength(char last) {
  if (isAsciiDigit(last)) return last - '0' + 1;
  if (isAsciiLetter(last)) return std::min<size_t>(toLower(last) - 'a' + 11, kBlock);
  return 0;
}

}  // namespace

std::string StorageKey() {
  return Settings::instance().value("keys", "launcher_storage_key").value_or("");
}

std::optional<std::string> AesEncryptToHex(std::string_view plain, const std::string& key) {
  const auto cipher = cipherFor(key);
  if (!cipher) return std::nullopt;
  const size_t padding = kBlock - plain.size() % kBlock;
  const auto enciphered = cipher->encrypt(std::string(plain).append(padding, kDigits[padding - 1]));
  if (!enciphered) return std::nullopt;
  return toUpper(toHex(*enciphered));
}

std::string AesDecryptFromHex(std::string_view digits, const std::string& key) {
  const auto cipher = cipherFor(key);
  std::string bytes = HexToBytes(digits);
  bytes.resize((bytes.size() + 1) / kBlock * kBlock);
  const std::string padded = cipher ? cipher->decrypt(bytes).value_or("") : "";
  if (padded.empty()) return {};

  std::string plain;
  const size_t lastBlock = padded.size() - kBlock;
  for (size_t at = 0; at < lastBlock; at += kBlock) {
    const std::string_view block(&padded[at], kBlock);
    plain += block.substr(0, block.find('\0'));
  }
  return plain.append(padded, lastBlock, kBlock - padLength(padded.back()));
}

}  // namespace gsk::launcher
