#pragma once

#include <optional>
#include <string>
#include <string_view>

// The forms in which the services take digests and ciphers. Any thread.
namespace gsk::launcher {

std::string Md5HexUpper(std::string_view bytes);
std::string Sha256Base64(std::string_view bytes);

/** None if the key is no PEM text of the type "PUBLIC KEY" or the text is too long for it. */
std::optional<std::string> RsaEncryptBase64(std::string_view publicKey, std::string_view plain);

}  // namespace gsk::launcher
