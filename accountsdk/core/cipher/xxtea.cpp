#include "accountsdk/core/cipher/xxtea.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gsk::zksdk {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9;
using Key = std::array<uint32_t, 4>;

Key keyWords(std::string_view key) {
  std::array<unsigned char, 16> bytes{};
  // Up to its first NUL, as the launcher takes it.
  key = key.substr(0, std::min(key.find('\0'), bytes.size()));
  std::copy(key.begin(), key.end(), bytes.begin());
  Key words{};
  for (size_t i = 0; i < words.size(); ++i) {
    words[i] = bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
               static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
  }
  return words;
}

std::vector<uint32_t> toWords(std::string_view bytes) {
  std::vector<uint32_t> words((bytes.size() + 3) / 4, 0);
  for (size_t i = 0; i < bytes.size(); ++i) {
    words[i / 4] |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * (i % 4));
  }
  return words;
}

std::string toBytes(const std::vector<uint32_t>& words, size_t length) {
  std::string bytes(length, '\0');
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(words[i / 4] >> (8 * (i % 4)));
  return bytes;
}

uint32_t mix(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const Key& k) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void encipher(std::vector<uint32_t>& v, const Key& k) {
  const size_t n = v.size();
  uint32_t z = v[n - 1];
  uint32_t sum = 0;
  for (uint32_t rounds = 6 + 52 / n; rounds > 0; --rounds) {
    sum += kDelta;
    const uint32_t e = (sum >> 2) & 3;
    for (size_t p = 0; p < n; ++p) {
      const uint32_t y = v[(p + 1) % n];
      z = v[p] += mix(sum, y, z, p, e, k);
    }
  }
}

void decipher(std::vector<uint32_t>& v, const Key& k) {
  const size_t n = v.size();
  const uint32_t rounds = 6 + 52 / n;
  uint32_t sum = rounds * kDelta;
  uint32_t y = v[0];
  for (uint32_t r = rounds; r > 0; --r) {
    const uint32_t e = (sum >> 2) & 3;
    for (size_t p = n; p-- > 0;) {
      const uint32_t z = v[(p + n - 1) % n];
      y = v[p] -= mix(sum, y, z, p, e, k);
    }
    sum -= kDelta;
  }
}

}  // namespace

std::optional<std::string> xxteaDecrypt(std::string_view enciphered, std::string_view key) {
  std::vector<uint32_t> words = toWords(enciphered);
  if (words.size() < 2) return std::nullopt;
  decipher(words, keyWords(key));
  const size_t n = words.size();
  const uint32_t length = words.back();
  if (length + 7 < 4 * n || length > 4 * n - 4) return std::nullopt;
  return toBytes(words, length);
}

std::string xxteaEncrypt(std::string_view plain, std::string_view key) {
  std::vector<uint32_t> words = toWords(plain);
  words.push_back(static_cast<uint32_t>(plain.size()));
  encipher(words, keyWords(key));
  return toBytes(words, 4 * words.size());
}

}  // namespace gsk::zksdk
