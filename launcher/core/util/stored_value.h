#pragma once

#include <optional>
#include <string>
#include <string_view>

// The form of values that must not lie on disk in the clear: AES-128 in ECB mode, padded with a
// hexadecimal digit, written as upper-case hexadecimal. Any thread.
namespace gsk::launcher {

/** [keys] launcher_storage_key; empty if it is not set. */
std::string StorageKey();

/** None unless the key has 16 bytes. */
std::optional<std::string> AesEncryptToHex(std::string_view plain,
                                           const std::string& key = StorageKey());

/** The format has no check: a damaged text, or one made under another key, gives meaningless
 *  bytes. Empty unless the key has 16 bytes. */
std::string AesDecryptFromHex(std::string_view digits, const std::string& key = StorageKey());

}  // namespace gsk::launcher
