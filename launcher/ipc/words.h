#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

// Frames and shared tables are made of little-endian 32-bit words.
namespace gsk::ipc {

static_assert(std::endian::native == std::endian::little);

inline constexpr size_t kWord = sizeof(uint32_t);

/** The caller has checked that the word lies inside. */
inline uint32_t wordAt(std::string_view bytes, size_t offset) {
  uint32_t word = 0;
  std::memcpy(&word, bytes.data() + offset, kWord);
  return word;
}

inline std::string words(std::initializer_list<uint32_t> values) {
  return {reinterpret_cast<const char*>(values.begin()), values.size() * kWord};
}

/** The bytes followed by zeros, `size` in all. */
inline std::string padded(std::string bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

/** A text field, which ends at its first zero if it has one. */
inline std::string_view fieldAt(std::string_view bytes, size_t offset, size_t size) {
  const std::string_view field = bytes.substr(offset, size);
  return field.substr(0, field.find('\0'));
}

}  // namespace gsk::ipc
