#include "platform/os/safe_name.h"

#include <cstdint>
#include <cstdio>

namespace gsk::os {
namespace {

constexpr size_t kLongestName = 200;

bool isHarmless(unsigned char c) {
  return c >= 0x20 && c != 0x7f && std::string_view("/\\%:*?\"<>|").find(c) == std::string::npos;
}

// FNV-1a: the name must come out the same in every run, which std::hash does not promise.
std::string fingerprint(std::string_view text) {
  uint64_t hash = 0xcbf29ce484222325;
  for (const unsigned char c : text) hash = (hash ^ c) * 0x100000001b3;
  return std::to_string(hash);
}

}  // namespace

std::string safePathComponent(std::string_view text) {
  if (text.empty()) return "%";
  const bool onlyDots = text.find_first_not_of('.') == std::string_view::npos;

  std::string name;
  for (const unsigned char c : text.substr(0, kLongestName + 1)) {
    char escaped[4];
    if (isHarmless(c) && !onlyDots) {
      name += static_cast<char>(c);
    } else {
      name.append(escaped, std::snprintf(escaped, sizeof escaped, "%%%02X", c));
    }
  }
  if (name.size() <= kLongestName) return name;

  size_t cut = kLongestName - 24;
  while (cut > 0 && (name[cut] & 0xc0) == 0x80) --cut;
  return name.substr(0, cut) + "%~" + fingerprint(text);
}

}  // namespace gsk::os
