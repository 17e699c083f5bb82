#include "common/base/json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

#include "common/base/immortal.h"
#include "common/base/text.h"

namespace gsk {
namespace {

// Copying and writing a value recurse, so its depth must not be a stranger's choice.
constexpr int kDeepestNesting = 128;

bool nestsTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\\') {
      ++at;
    } else if (c == '"') {
      inString = !inString;
    } else if (!inString) {
      depth += (c == '[' || c == '{') - (c == ']' || c == '}');
      if (depth > kDeepestNesting) return true;
    }
  }
  return false;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text) {
  if (nestsTooDeep(text)) return std::nullopt;
  Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) value = Json::parse(toValidUtf8(text), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return std::optional<Json>(std::in_place, std::move(value));
}

std::optional<Json> parseJsonObject(std::string_view text) {
  std::optional<Json> value = parseJson(text);
  if (value && !value->is_object()) value.reset();
  return value;
}

std::string compactJson(const Json& value) {
  return value.dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

const Json& member(const Json& object, std::string_view name) {
  static Immortal<Json> missing;
  const auto found = object.find(name);
  return found == object.end() ? *missing : *found;
}

std::optional<std::string> textMember(const Json& object, std::string_view name) {
  const Json& value = member(object, name);
  return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
}

std::optional<bool> boolMember(const Json& object, std::string_view name) {
  const Json& value = member(object, name);
  return value.is_boolean() ? std::optional(value.get<bool>()) : std::nullopt;
}

std::optional<double> numberMember(const Json& object, std::string_view name) {
  const Json& value = member(object, name);
  return value.is_number() ? std::optional(value.get<double>()) : std::nullopt;
}

std::optional<int> intMember(const Json& object, std::string_view name) {
  const auto value = int64Member(object, name);
  return value && std::in_range<int>(*value) ? std::optional<int>(*value) : std::nullopt;
}

std::optional<int64_t> int64Member(const Json& object, std::string_view name) {
  const Json& value = member(object, name);
  const bool fits = value.is_number_unsigned() ? std::in_range<int64_t>(value.get<uint64_t>())
                    : value.is_number_float()  ? std::abs(value.get<double>()) < 0x1p63
                                               : value.is_number_integer();
  return fits ? std::optional(value.get<int64_t>()) : std::nullopt;
}

}  // namespace gsk
