#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "common/base/json.h"

// For records that are refused as a whole, with the reason in the log. Everything here throws.
namespace gsk::glasswing {

inline Json parseStrictly(std::string_view text) {
  if (auto value = parseJson(text)) return std::move(*value);
  // Only the parser can say what is wrong. If it finds nothing, it was the depth.
  std::ignore = Json::parse(text);
  throw std::invalid_argument("the JSON text is nested too deeply");
}

/** The member, or the fallback if it is absent or null. */
template <class T>
T memberOr(const Json& object, std::string_view name, T fallback = {}) {
  const Json& value = member(object, name);
  return value.is_null() ? std::move(fallback) : value.get<T>();
}

}  // namespace gsk::glasswing
