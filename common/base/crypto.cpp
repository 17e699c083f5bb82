#include "common/base/crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include <memory>
#include <stdexcept>

#include "common/base/text.h"

namespace gsk::crypto {
namespace {

constexpr size_t kBlockSize = 16;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

// Also empties this thread's error queue, which the game's own use of OpenSSL would trip over.
template <auto kFree>
struct Release {
  void operator()(auto* object) const {
    kFree(object);
    ERR_clear_error();
  }
};
using Bio = std::unique_ptr<BIO, Release<BIO_free>>;
using Certificate = std::unique_ptr<X509, Release<X509_free>>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, Release<EVP_CIPHER_CTX_free>>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, Release<EVP_MD_CTX_free>>;
using Key = std::unique_ptr<EVP_PKEY, Release<EVP_PKEY_free>>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, Release<EVP_PKEY_CTX_free>>;

enum Direction { kDecrypt = 0, kEncrypt = 1 };

const unsigned char* in(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* out(std::string& bytes) {
  return reinterpret_cast<unsigned char*>(bytes.data());
}

std::string digest(const EVP_MD* kind, std::string_view bytes) {
  std::string result(EVP_MD_get_size(kind), '\0');
  EVP_Digest(in(bytes), bytes.size(), out(result), nullptr, kind, nullptr);
  return result;
}

std::string hmac(const char* digestName, std::string_view key, std::string_view bytes) {
  std::string result(EVP_MAX_MD_SIZE, '\0');
  size_t size = 0;
  EVP_Q_mac(nullptr, "HMAC", nullptr, digestName, nullptr, in(key), key.size(), in(bytes),
            bytes.size(), out(result), result.size(), &size);
  return result.substr(0, size);
}

CipherContext startCipher(const EVP_CIPHER* kind, std::string_view key, std::string_view iv,
                          Direction direction) {
  CipherContext context(EVP_CIPHER_CTX_new());
  const bool started = context && kind &&
                       key.size() == static_cast<size_t>(EVP_CIPHER_get_key_length(kind)) &&
                       iv.size() == static_cast<size_t>(EVP_CIPHER_get_iv_length(kind)) &&
                       EVP_CipherInit_ex(context.get(), kind, nullptr, in(key), in(iv), direction);
  return started ? std::move(context) : nullptr;
}

std::optional<std::string> finishCipher(EVP_CIPHER_CTX* context, std::string_view input) {
  std::string output(input.size() + kBlockSize, '\0');
  int body = 0;
  int tail = 0;
  if (!EVP_CipherUpdate(context, out(output), &body, in(input), static_cast<int>(input.size())) ||
      !EVP_CipherFinal_ex(context, out(output) + body, &tail)) {
    return std::nullopt;
  }
  output.resize(body + tail);
  return output;
}

std::optional<std::string> runAes(const AesCipher& aes, std::string_view input, Direction way) {
  const std::string name = "AES-" + std::to_string(aes.key.size() * 8) +
                           (aes.mode == AesCipher::Mode::Cbc ? "-CBC" : "-ECB");
  const auto context = startCipher(EVP_get_cipherbyname(name.c_str()), aes.key, aes.iv, way);
  if (!context) return std::nullopt;
  EVP_CIPHER_CTX_set_padding(context.get(), aes.padding == AesCipher::Padding::Pkcs7);
  return finishCipher(context.get(), input);
}

CipherContext startGcm(std::string_view key, std::string_view nonce, std::string_view associated,
                       Direction direction) {
  auto context = startCipher(EVP_aes_256_gcm(), key, nonce, direction);
  int ignored = 0;
  const bool started = context && EVP_CipherUpdate(context.get(), nullptr, &ignored, in(associated),
                                                   static_cast<int>(associated.size()));
  return started ? std::move(context) : nullptr;
}

Bio reading(std::string_view text) {
  return Bio(BIO_new_mem_buf(in(text), static_cast<int>(text.size())));
}

Key readPublicKey(std::string_view pem) {
  // PEM_read_bio_PUBKEY would take "RSA PUBLIC KEY" blocks as well.
  if (pem.find("-----BEGIN PUBLIC KEY-----") == std::string_view::npos) return nullptr;
  return Key(PEM_read_bio_PUBKEY(reading(pem).get(), nullptr, nullptr, nullptr));
}

Key readPrivateKey(std::string_view pem) {
  return Key(PEM_read_bio_PrivateKey(reading(pem).get(), nullptr, nullptr, nullptr));
}

/** Fills a buffer of the key's size through `produce(buffer, &size)`. */
std::optional<std::string> keySizedOutput(const Key& key, const auto& produce) {
  if (!key) return std::nullopt;
  std::string output(EVP_PKEY_get_size(key.get()), '\0');
  size_t size = output.size();
  if (!produce(out(output), &size)) return std::nullopt;
  output.resize(size);
  return output;
}

std::optional<std::string> runRsa(const Key& key, std::string_view input, auto start, auto run) {
  return keySizedOutput(key, [&](unsigned char* output, size_t* size) {
    const KeyContext context(EVP_PKEY_CTX_new(key.get(), nullptr));
    return context && start(context.get()) == 1 &&
           run(context.get(), output, size, in(input), input.size()) == 1;
  });
}

}  // namespace

std::string md5(std::string_view bytes) {
  return digest(EVP_md5(), bytes);
}

std::string md5Hex(std::string_view bytes) {
  return toHex(md5(bytes));
}

std::string sha256(std::string_view bytes) {
  return digest(EVP_sha256(), bytes);
}

std::string hmacSha1(std::string_view key, std::string_view bytes) {
  return hmac("SHA1", key, bytes);
}

std::string hmacSha256(std::string_view key, std::string_view bytes) {
  return hmac("SHA256", key, bytes);
}

std::string base64Encode(std::string_view bytes) {
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(out(text), in(bytes), static_cast<int>(bytes.size())));
  return text;
}

std::optional<std::string> base64Decode(std::string_view text) {
  std::string digits(trim(text));
  std::erase_if(digits, [](char c) { return c == '\r' || c == '\n'; });
  const size_t padding = digits.size() - std::min(digits.find('='), digits.size());
  if (padding > 2 || (padding > 0 && digits.back() != '=')) return std::nullopt;

  std::string bytes(digits.size(), '\0');
  const int size = EVP_DecodeBlock(out(bytes), in(digits), static_cast<int>(digits.size()));
  if (size < static_cast<int>(padding)) return std::nullopt;
  bytes.resize(size - padding);
  return bytes;
}

std::string randomBytes(size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(out(bytes), static_cast<int>(count)) != 1) {
    throw std::runtime_error("the system has no source of random numbers");
  }
  return bytes;
}

std::string randomUuid() {
  std::string bytes = randomBytes(16);
  bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);  // variant 1
  std::string text = toHex(bytes);
  for (const size_t position : {8, 13, 18, 23}) text.insert(position, 1, '-');
  return text;
}

std::optional<std::string> AesCipher::encrypt(std::string_view plain) const {
  return runAes(*this, plain, kEncrypt);
}

std::optional<std::string> AesCipher::decrypt(std::string_view enciphered) const {
  return runAes(*this, enciphered, kDecrypt);
}

std::optional<std::string> seal(std::string_view key, std::string_view plain,
                                std::string_view context) {
  const std::string nonce = randomBytes(kNonceSize);
  const auto cipher = startGcm(key, nonce, context, kEncrypt);
  const auto body = cipher ? finishCipher(cipher.get(), plain) : std::nullopt;
  std::string tag(kTagSize, '\0');
  if (!body || !EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data())) {
    return std::nullopt;
  }
  return nonce + tag + *body;
}

std::optional<std::string> unseal(std::string_view key, std::string_view sealed,
                                  std::string_view context) {
  if (sealed.size() < kNonceSize + kTagSize) return std::nullopt;
  const auto cipher = startGcm(key, sealed.substr(0, kNonceSize), context, kDecrypt);
  std::string tag(sealed.substr(kNonceSize, kTagSize));
  if (!cipher || !EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data())) {
    return std::nullopt;
  }
  return finishCipher(cipher.get(), sealed.substr(kNonceSize + kTagSize));
}

std::optional<std::string> rsaEncrypt(std::string_view publicKey, std::string_view plain) {
  return runRsa(readPublicKey(publicKey), plain, EVP_PKEY_encrypt_init, EVP_PKEY_encrypt);
}

std::optional<std::string> rsaDecrypt(std::string_view privateKey, std::string_view enciphered) {
  return runRsa(readPrivateKey(privateKey), enciphered, EVP_PKEY_decrypt_init, EVP_PKEY_decrypt);
}

std::optional<std::string> signRsaSha256(std::string_view privateKey, std::string_view bytes) {
  const Key key = readPrivateKey(privateKey);
  return keySizedOutput(key, [&](unsigned char* signature, size_t* size) {
    const DigestContext context(EVP_MD_CTX_new());
    return context &&
           EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
           EVP_DigestSign(context.get(), signature, size, in(bytes), bytes.size()) == 1;
  });
}

bool verifyRsaSha256(std::string_view publicKey, std::string_view bytes,
                     std::string_view signature) {
  const Key key = readPublicKey(publicKey);
  const DigestContext context(EVP_MD_CTX_new());
  return key && context &&
         EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
         EVP_DigestVerify(context.get(), in(signature), signature.size(), in(bytes),
                          bytes.size()) == 1;
}

std::vector<std::string> certificatesIn(std::string_view pem) {
  std::vector<std::string> certificates;
  const Bio input = reading(pem);
  while (const Certificate certificate{PEM_read_bio_X509(input.get(), nullptr, nullptr, nullptr)}) {
    unsigned char* der = nullptr;
    const int size = i2d_X509(certificate.get(), &der);
    if (size > 0) certificates.emplace_back(reinterpret_cast<const char*>(der), size);
    OPENSSL_free(der);
  }
  return certificates;
}

std::string systemRootsFile() {
  return X509_get_default_cert_file();
}

void startLibrary() {
  OPENSSL_init_crypto(0, nullptr);
}

}  // namespace gsk::crypto
