#include "common/base/signed_file.h"

#include "common/base/settings.h"
#include "common/base/text.h"
#include "platform/os/files.h"

namespace gsk {

crypto::AesCipher configCipher(ConfigFamily family, const Settings& settings) {
  const std::string prefix = family == ConfigFamily::Sdk ? "sdk_config_" : "webview_config_";
  const auto bytesOf = [&](const char* name) {
    return fromHex(settings.key(prefix + name).value_or("")).value_or("");
  };
  return {.key = bytesOf("key"), .iv = bytesOf("iv")};
}

SignedText readSignedFile(const SignedFilePair& files, ConfigFamily family) {
  return readSignedFile(files, configCipher(family, Settings::instance()));
}

SignedText readSignedFile(const SignedFilePair& files, const crypto::AesCipher& cipher) {
  const auto data = os::readFile(files.data);
  if (!data) return {SignedText::Status::Missing};

  auto text = cipher.decrypt(*data);
  const auto signature = os::readFile(files.signature);
  if (!text || !signature || !crypto::verifyRsaSha256(configPublicKey(), *text, *signature)) {
    return {SignedText::Status::Tampered};
  }
  return {SignedText::Status::Verified, std::move(*text)};
}

bool writeSignedFile(const SignedFilePair& files, std::string_view text,
                     const crypto::AesCipher& cipher, std::string_view privateKey) {
  const auto data = cipher.encrypt(text);
  const auto signature = crypto::signRsaSha256(privateKey, text);
  return data && signature && os::replaceFile(files.data, *data, os::FileAccess::Everyone) &&
         os::replaceFile(files.signature, *signature, os::FileAccess::Everyone);
}

}  // namespace gsk
