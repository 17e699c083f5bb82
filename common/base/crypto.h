#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Digests, ciphers and signatures. Arguments and results are raw bytes unless a name says
// otherwise. Any thread.
namespace gsk::crypto {

std::string md5(std::string_view bytes);
/** 32 lower-case digits. */
std::string md5Hex(std::string_view bytes);
std::string sha256(std::string_view bytes);
std::string hmacSha1(std::string_view key, std::string_view bytes);
std::string hmacSha256(std::string_view key, std::string_view bytes);

/** One line, with padding. */
std::string base64Encode(std::string_view bytes);
/** Line breaks are passed over; none for anything else that is not Base64. */
std::optional<std::string> base64Decode(std::string_view text);

std::string randomBytes(size_t count);
/** A random UUID: 36 characters, lower case, with hyphens. */
std::string randomUuid();

/** The key's length (16, 24 or 32 bytes) chooses the variant of AES. */
struct AesCipher {
  enum class Mode { Cbc, Ecb };
  enum class Padding { Pkcs7, None };

  std::string key;
  std::string iv;
  Mode mode = Mode::Cbc;
  Padding padding = Padding::Pkcs7;

  std::optional<std::string> encrypt(std::string_view plain) const;
  std::optional<std::string> decrypt(std::string_view enciphered) const;
};

/** AES-256-GCM under a fresh nonce. `context` is authenticated but not stored. */
std::optional<std::string> seal(std::string_view key, std::string_view plain,
                                std::string_view context);
/** None if the key or the context differs or a byte was changed. */
std::optional<std::string> unseal(std::string_view key, std::string_view sealed,
                                  std::string_view context);

// RSA with PKCS#1 v1.5 padding. Keys are PEM texts; a public one is of the type "PUBLIC KEY".

std::optional<std::string> rsaEncrypt(std::string_view publicKey, std::string_view plain);
std::optional<std::string> rsaDecrypt(std::string_view privateKey, std::string_view enciphered);
std::optional<std::string> signRsaSha256(std::string_view privateKey, std::string_view bytes);
bool verifyRsaSha256(std::string_view publicKey, std::string_view bytes,
                     std::string_view signature);

// X.509 certificates.

/** The DER form of each certificate in a PEM text, in order. Blocks that are not certificates
 *  are passed over. */
std::vector<std::string> certificatesIn(std::string_view pem);
/** The file of trusted roots that OpenSSL was built to read. */
std::string systemRootsFile();

/** Starts OpenSSL unless it has started, which registers the exit handler that frees its tables:
 *  an exit handler registered after this call runs before that one. */
void startLibrary();

}  // namespace gsk::crypto
