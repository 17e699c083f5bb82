#pragma once

#include <optional>
#include <string>

// The login service's RSA pairs, which the build makes: "password", "real_name_sign",
// "real_name_name" and "real_name_id".
namespace gsk::sandbox::login {

std::string publicKey(const std::string& pair);

/** Deciphers a field that was sent as Base64. */
std::optional<std::string> decipher(const std::string& pair, const std::string& field);

}  // namespace gsk::sandbox::login
