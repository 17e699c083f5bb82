#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gsk {

/** One argument of a call into a page, in a form that cannot escape from its place. */
class ScriptValue {
 public:
  ScriptValue(std::string_view text);
  ScriptValue(const std::string& text) : ScriptValue(std::string_view(text)) {}
  ScriptValue(const char* text) : ScriptValue(std::string_view(text)) {}
  ScriptValue(int number) : source_(std::to_string(number)) {}
  ScriptValue(bool flag) : source_(flag ? "true" : "false") {}

  /** An object, array or other value, which the page receives as such and not as a text. */
  static ScriptValue json(const nlohmann::json& value);

  /** The value as a script writes it. */
  const std::string& source() const { return source_; }

 private:
  ScriptValue() = default;

  std::string source_;
};

/** The script that calls `function` with these arguments. None, and a log line, unless the name
 *  is a dotted identifier such as "window.sdk.onResult". */
std::optional<std::string> scriptCall(std::string_view function,
                                      const std::vector<ScriptValue>& arguments = {});

}  // namespace gsk
