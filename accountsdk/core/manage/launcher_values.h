#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accountsdk/core/manage/zksdk_data.h"

namespace gsk::zksdk {

/** XXTEA (corrected block TEA) as the launcher enciphers: a key of up to 16 bytes filled with
 *  zeros, and the plaintext's length in the last word. None for fewer than two words or a length
 *  that does not fit. */
std::optional<std::string> xxteaDecrypt(std::string_view enciphered, std::string_view key);

/** The inverse, for those who write the switches. */
std::string xxteaEncrypt(std::string_view plain, std::string_view key);

/** Base64 of an XXTEA ciphertext; empty if anything about it is wrong. */
std::string decodeLauncherValue(std::string_view text, std::string_view key);

/** The launcher's switches among the arguments, the first one included; of a repeated switch the
 *  last counts. */
LauncherValues parseLauncherCommandLine(const std::vector<std::string>& arguments,
                                        std::string_view key);

/** Reads this process's command line into the data singleton, with the key in [keys]. */
void readLauncherCommandLine();

}  // namespace gsk::zksdk
