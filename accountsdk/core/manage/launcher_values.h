#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accountsdk/core/manage/zksdk_data.h"

namespace gsk::zksdk {

/** Base64 of an XXTEA ciphertext; empty if anything about it is wrong. */
std::string decodeLauncherValue(std::string_view text, std::string_view key);

/** The launcher's switches among the arguments, the first one included; of a repeated switch the
 *  last counts. */
LauncherValues parseLauncherCommandLine(const std::vector<std::string>& arguments,
                                        std::string_view key);

/** Reads this process's command line into the data singleton, with the key in [keys]. */
void readLauncherCommandLine();

}  // namespace gsk::zksdk
