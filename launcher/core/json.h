#pragma once

#include <json/value.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The launcher's JSON. Nothing here throws: a member that cannot be converted, or that belongs to a
// value that is no object, reads as missing.
namespace gsk::launcher {

using JsonValue = ::Json::Value;

/** None if the text is not JSON. */
std::optional<JsonValue> ParseJson(std::string_view text);

/** One line without blanks, members in ascending order, non-ASCII text as it is. */
std::string WriteJson(const JsonValue& value);

/** `JsonObject({{"cost", 12}, {"result", true}})` */
JsonValue JsonObject(std::initializer_list<std::pair<const char*, JsonValue>> members);

/** The member, or a null value. */
const JsonValue& Member(const JsonValue& object, std::string_view name);

/** A number or a boolean gives its text form. */
std::optional<std::string> AsText(const JsonValue& value);
/** A fraction is cut off and a boolean counts as 0 or 1. */
std::optional<int64_t> AsInt64(const JsonValue& value);
std::optional<int> AsInt(const JsonValue& value);

// A missing member gives the empty text, 0 or false.
std::string TextMember(const JsonValue& object, std::string_view name);
bool BoolMember(const JsonValue& object, std::string_view name);
int IntMember(const JsonValue& object, std::string_view name);
uint32_t UIntMember(const JsonValue& object, std::string_view name);
int64_t Int64Member(const JsonValue& object, std::string_view name);

}  // namespace gsk::launcher
