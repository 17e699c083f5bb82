#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reading JSON that comes from outside. Nothing here throws: a member of another type, or of a
// value that is no object, reads as missing.
namespace gsk {

using Json = nlohmann::json;

/** None if the text is not JSON or is nested absurdly deep. Invalid UTF-8 is replaced. */
std::optional<Json> parseJson(std::string_view text);
/** The same, and none unless the value is an object. */
std::optional<Json> parseJsonObject(std::string_view text);

/** No blanks, members in ascending order, non-ASCII text as it is, invalid UTF-8 replaced. */
std::string compactJson(const Json& value);

/** The member, or a null value. */
const Json& member(const Json& object, std::string_view name);

std::optional<std::string> textMember(const Json& object, std::string_view name);
std::optional<bool> boolMember(const Json& object, std::string_view name);
std::optional<double> numberMember(const Json& object, std::string_view name);
/** A fraction is cut off; a number out of range reads as missing. */
std::optional<int> intMember(const Json& object, std::string_view name);
std::optional<int64_t> int64Member(const Json& object, std::string_view name);

}  // namespace gsk
