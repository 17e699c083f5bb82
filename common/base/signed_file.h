#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/base/crypto.h"

// Signed configuration is a pair of files: the text under AES-256-CBC, and an RSA-SHA256 signature
// of the plain text.
namespace gsk {

class Settings;

/** Which library's cipher key protects a file. */
enum class ConfigFamily { Sdk, Webview };

/** The family's cipher. If the settings lack its key, every operation on it fails. */
crypto::AesCipher configCipher(ConfigFamily family, const Settings& settings);

/** The PEM text of the key that the kit was built to trust. */
std::string_view configPublicKey();

struct SignedFilePair {
  std::filesystem::path data;
  std::filesystem::path signature;
};

struct SignedText {
  enum class Status {
    Verified,
    /** The data file cannot be opened. */
    Missing,
    /** It does not decipher, or its signature is missing or wrong. */
    Tampered,
  };

  Status status;
  /** Empty unless verified. */
  std::string text;
};

/** Reads a pair with the cipher from this binary's settings. */
SignedText readSignedFile(const SignedFilePair& files, ConfigFamily family);
SignedText readSignedFile(const SignedFilePair& files, const crypto::AesCipher& cipher);

bool writeSignedFile(const SignedFilePair& files, std::string_view text,
                     const crypto::AesCipher& cipher, std::string_view privateKey);

}  // namespace gsk
