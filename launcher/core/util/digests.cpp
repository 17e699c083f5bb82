#include "launcher/core/util/digests.h"

#include "common/base/crypto.h"
#include "common/base/text.h"

namespace gsk::launcher {

std::string Md5HexUpper(std::string_view bytes) {
  return toUpper(crypto::md5Hex(bytes));
}

std::string Sha256Base64(std::string_view bytes) {
  return crypto::base64Encode(crypto::sha256(bytes));
}

std::optional<std::string> RsaEncryptBase64(std::string_view publicKey, std::string_view plain) {
  const auto enciphered = crypto::rsaEncrypt(publicKey, plain);
  if (!enciphered) return std::nullopt;
  return crypto::base64Encode(*enciphered);
}

}  // namespace gsk::launcher
