#include "common/base/script_call.h"

#include <nlohmann/json.hpp>

#include "common/base/log.h"
#include "common/base/text.h"

namespace gsk {
namespace {

bool isDottedIdentifier(std::string_view name) {
  bool atStart = true;
  for (const char c : name) {
    const bool allowed =
        isAsciiLetter(c) || c == '_' || c == '$' || (!atStart && (isAsciiDigit(c) || c == '.'));
    if (!allowed) return false;
    atStart = c == '.';
  }
  return !atStart;
}

std::string literal(const nlohmann::json& value) {
  const std::string ascii =
      value.dump(-1, ' ', /*ensure_ascii=*/true, nlohmann::json::error_handler_t::replace);
  // Keeps it harmless inside a <script> element too.
  return replaceAll(ascii, "<", "\\u003c");
}

}  // namespace

ScriptValue::ScriptValue(std::string_view text) : source_(literal(text)) {}

ScriptValue ScriptValue::json(const nlohmann::json& value) {
  ScriptValue result;
  result.source_ = literal(value);
  return result;
}

std::optional<std::string> scriptCall(std::string_view function,
                                      const std::vector<ScriptValue>& arguments) {
  if (!isDottedIdentifier(function)) {
    LOG_WARN("refused to call a page function named {}", function);
    return std::nullopt;
  }
  std::vector<std::string> sources;
  sources.reserve(arguments.size());
  for (const ScriptValue& argument : arguments) sources.push_back(argument.source());
  return fmt::format("{}({})", function, join(sources, ","));
}

}  // namespace gsk
