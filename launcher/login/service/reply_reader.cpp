#include "launcher/login/service/reply_reader.h"

namespace gsk::launcher {

ReplyReader::ReplyReader(std::string_view body)
    : reply_(std::make_shared<Reply>(Reply{ParseJson(body).value_or(JsonValue())})),
      object_(&reply_->root) {
  reply_->sound = object_->isObject();
}

template <class T>
T ReplyReader::converted(const char* name, std::optional<T> (*convert)(const JsonValue&)) const {
  if (!has(name)) return {};
  const std::optional<T> value = convert(Member(*object_, name));
  if (!value) reply_->sound = false;
  return value.value_or(T{});
}

std::string ReplyReader::text(const char* name) const {
  return converted(name, AsText);
}

int ReplyReader::number(const char* name) const {
  return converted(name, AsInt);
}

int64_t ReplyReader::number64(const char* name) const {
  return converted(name, AsInt64);
}

bool ReplyReader::flag(const char* name) const {
  return number64(name) != 0;
}

ReplyReader ReplyReader::nested(const JsonValue& object) const {
  if (!object.empty() && !object.isObject()) reply_->sound = false;
  ReplyReader reader = *this;
  reader.object_ = &object;
  return reader;
}

ReplyReader ReplyReader::object(const char* name) const {
  return nested(Member(*object_, name));
}

std::vector<ReplyReader> ReplyReader::list(const char* name) const {
  const JsonValue& array = Member(*object_, name);
  if (!array.empty() && !array.isArray()) reply_->sound = false;
  std::vector<ReplyReader> elements;
  for (const JsonValue& element : array) elements.push_back(nested(element));
  return elements;
}

}  // namespace gsk::launcher
