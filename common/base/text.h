#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8. Case and blanks are those of ASCII, whatever locale the game has set.
namespace gsk {

/** A text argument of an export; null counts as empty. */
inline std::string textOf(const char* text) {
  return text ? text : "";
}

constexpr bool isAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr char toLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr bool isAsciiLetter(char c) {
  return toLower(c) >= 'a' && toLower(c) <= 'z';
}

std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

std::string_view trim(std::string_view text);
/** The parts between the delimiters, without the empty ones. */
std::vector<std::string> split(std::string_view text, char delimiter);
std::string join(const std::vector<std::string>& parts, std::string_view separator);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

/** The number that the whole text spells in decimal. */
std::optional<int64_t> parseInteger(std::string_view text);

/** The text with U+FFFD in place of each byte that is not part of a well-formed character. */
std::string toValidUtf8(std::string_view text);
/** At most `bytes` bytes of the text, not ending inside a character. */
std::string_view truncateUtf8(std::string_view text, size_t bytes);

/** Lower-case digits. */
std::string toHex(std::string_view bytes);
std::optional<std::string> fromHex(std::string_view digits);

}  // namespace gsk
