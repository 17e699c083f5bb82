#pragma once

#include <string>
#include <string_view>

namespace gsk {

/** What stands in place of a secret. */
inline constexpr std::string_view kRedacted = "***";

/** Masks the secrets in a log line or in the text of a telemetry event; valid JSON stays valid.
 *
 *  A secret is a value given to rememberSecret, or the whole value that follows a secret name: in
 *  JSON, in JSON nested in a string, in a query or a header, as "name:value", plain or
 *  percent-encoded. A quoted value ends at its closing quote, a query parameter at the next one, a
 *  header at the end of its line, and any other "name: value" at the next field of its line.
 *  Any thread. */
std::string redact(std::string_view text);

/** Whether a member or parameter of this name holds a token, key, password or ticket. */
bool isSecretName(std::string_view name);

/** Has redact mask this value wherever it stands, raw or percent-encoded, in this binary. A value
 *  too short to tell from ordinary text is ignored. */
void rememberSecret(std::string_view value);

}  // namespace gsk
