#pragma once

#include <optional>
#include <string>
#include <string_view>

// The cipher of the launcher's switches.
namespace gsk::zksdk {

/** XXTEA (corrected block TEA) as the launcher enciphers: a key of up to 16 bytes filled with
 *  zeros, and the plaintext's length in the last word. None for fewer than two words or a length
 *  that does not fit. */
std::optional<std::string> xxteaDecrypt(std::string_view enciphered, std::string_view key);

/** The inverse, for those who write the switches. */
std::string xxteaEncrypt(std::string_view plain, std::string_view key);

}  // namespace gsk::zksdk
