#pragma once

#include <string>
#include <string_view>

namespace gsk {

/** Escapes every byte but letters, digits and "-._~", with upper-case digits. */
std::string percentEncode(std::string_view text);
/** Undoes the escapes; a malformed one and "+" stay as they are. */
std::string percentDecode(std::string_view text);

/** The scheme in lower case; empty if the address has none. */
std::string schemeOf(std::string_view address);

/** "scheme://host[:port]" of an http or https address, in lower case and without a default port.
 *  Empty for any other address. */
std::string originOf(std::string_view address);

inline bool isWebAddress(std::string_view address) {
  return !originOf(address).empty();
}

}  // namespace gsk
