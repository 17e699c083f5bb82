#include "common/base/url.h"

#include <algorithm>

#include "common/base/text.h"

namespace gsk {
namespace {

bool isAlphanumericOr(std::string_view others, char c) {
  return isAsciiLetter(c) || isAsciiDigit(c) || others.find(c) != std::string_view::npos;
}

}  // namespace

std::string percentEncode(std::string_view text) {
  std::string encoded;
  for (const char& c : text) {
    if (isAlphanumericOr("-._~", c)) {
      encoded += c;
    } else {
      encoded.append("%").append(toUpper(toHex({&c, 1})));
    }
  }
  return encoded;
}

std::string percentDecode(std::string_view text) {
  std::string decoded;
  while (!text.empty()) {
    const bool escape = text[0] == '%' && text.size() >= 3;
    const auto byte = escape ? fromHex(text.substr(1, 2)) : std::nullopt;
    decoded += byte ? byte->front() : text[0];
    text.remove_prefix(byte ? 3 : 1);
  }
  return decoded;
}

std::string schemeOf(std::string_view address) {
  const std::string_view scheme = address.substr(0, address.find(':'));
  const bool wellFormed =
      scheme.size() < address.size() && isAsciiLetter(address[0]) &&
      std::ranges::all_of(scheme, [](char c) { return isAlphanumericOr("+-.", c); });
  return wellFormed ? toLower(scheme) : "";
}

std::string originOf(std::string_view address) {
  const std::string scheme = schemeOf(address);
  if (scheme != "http" && scheme != "https") return "";
  address.remove_prefix(scheme.size());
  if (!address.starts_with("://")) return "";
  address.remove_prefix(3);

  // Browsers end the authority at a backslash too.
  std::string_view host = address.substr(0, address.find_first_of("/\\?#"));
  host.remove_prefix(host.rfind('@') + 1);
  const std::string_view defaultPort = scheme == "http" ? ":80" : ":443";
  if (host.ends_with(defaultPort)) host.remove_suffix(defaultPort.size());
  if (host.empty() || host[0] == ':') return "";
  return scheme + "://" + toLower(host);
}

}  // namespace gsk
