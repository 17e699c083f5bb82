#include "sandbox/services/routes/login/keys.h"

#include "common/base/crypto.h"
#include "platform/os/files.h"

namespace gsk::sandbox::login {
namespace {

std::string keyFile(const std::string& name) {
  const std::filesystem::path file = std::filesystem::path(GSK_KEY_FOLDER) / name;
  auto text = os::readFile(file);
  if (!text) throw std::runtime_error("cannot read the key " + file.string());
  return std::move(*text);
}

}  // namespace

std::string publicKey(const std::string& pair) {
  return keyFile(pair + ".pub");
}

std::optional<std::string> decipher(const std::string& pair, const std::string& field) {
  const auto bytes = crypto::base64Decode(field);
  return bytes ? crypto::rsaDecrypt(keyFile(pair + ".pem"), *bytes) : std::nullopt;
}

}  // namespace gsk::sandbox::login
