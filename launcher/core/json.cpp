#include "launcher/core/json.h"

#include <fmt/core.h>
#include <json/reader.h>
#include <json/writer.h>

#include <cmath>
#include <memory>

#include "common/base/text.h"

namespace gsk::launcher {
namespace {

constexpr int kDeepestNesting = 100;
constexpr double kInt64Limit = 0x1p63;

template <class Integer>
std::optional<Integer> narrowed(const JsonValue& value) {
  const auto wide = AsInt64(value);
  if (!wide || !std::in_range<Integer>(*wide)) return std::nullopt;
  return static_cast<Integer>(*wide);
}

}  // namespace

std::optional<JsonValue> ParseJson(std::string_view text) {
  ::Json::CharReaderBuilder builder;
  builder["allowTrailingCommas"] = false;
  builder["collectComments"] = false;
  builder["stackLimit"] = kDeepestNesting;
  const std::unique_ptr<::Json::CharReader> reader(builder.newCharReader());
  const std::string valid = toValidUtf8(text);
  try {
    JsonValue value;
    if (reader->parse(valid.data(), valid.data() + valid.size(), &value, nullptr)) return value;
    return std::nullopt;
  } catch (const ::Json::Exception&) {
    return std::nullopt;  // nested too deep
  }
}

std::string WriteJson(const JsonValue& value) {
  ::Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return toValidUtf8(::Json::writeString(builder, value));
}

JsonValue JsonObject(std::initializer_list<std::pair<const char*, JsonValue>> members) {
  JsonValue object(::Json::objectValue);
  for (const auto& [name, value] : members) object[name] = value;
  return object;
}

const JsonValue& Member(const JsonValue& object, std::string_view name) {
  const JsonValue* found = object.isObject() ? object.find(name.begin(), name.end()) : nullptr;
  return found ? *found : JsonValue::nullSingleton();
}

std::optional<std::string> AsText(const JsonValue& value) {
  if (value.isNull() || value.isArray() || value.isObject()) return std::nullopt;
  // The library would turn a price of 6.1 into 6.0999999999999996.
  if (value.type() == ::Json::realValue) return fmt::format("{}", value.asDouble());
  return value.asString();
}

std::optional<int64_t> AsInt64(const JsonValue& value) {
  const bool fits = value.isInt64() || value.isBool() ||
                    (value.isDouble() && std::abs(value.asDouble()) < kInt64Limit);
  return fits ? std::optional(value.asInt64()) : std::nullopt;
}

std::optional<int> AsInt(const JsonValue& value) {
  return narrowed<int>(value);
}

std::string TextMember(const JsonValue& object, std::string_view name) {
  return AsText(Member(object, name)).value_or("");
}

bool BoolMember(const JsonValue& object, std::string_view name) {
  const JsonValue& value = Member(object, name);
  return (value.isBool() || value.isNumeric()) && value.asBool();
}

int IntMember(const JsonValue& object, std::string_view name) {
  return AsInt(Member(object, name)).value_or(0);
}

uint32_t UIntMember(const JsonValue& object, std::string_view name) {
  return narrowed<uint32_t>(Member(object, name)).value_or(0);
}

int64_t Int64Member(const JsonValue& object, std::string_view name) {
  return AsInt64(Member(object, name)).value_or(0);
}

}  // namespace gsk::launcher
