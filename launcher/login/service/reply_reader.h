#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/core/json.h"

namespace gsk::launcher {

/** Reads one object of a service's reply. Unlike the launcher's other JSON, a reply is taken whole
 *  or not at all: a member that cannot be converted spoils it, at whatever depth. */
class ReplyReader {
 public:
  explicit ReplyReader(std::string_view body);

  /** False if the body is no JSON object or something that was read could not be converted. */
  bool sound() const { return reply_->sound; }

  /** False if the member is absent, null, or an empty object or array. */
  bool has(const char* name) const { return !Member(*object_, name).empty(); }
  bool isNull(const char* name) const { return Member(*object_, name).isNull(); }

  // A missing member gives the empty text, 0, false, or nothing to read.
  std::string text(const char* name) const;
  int number(const char* name) const;
  int64_t number64(const char* name) const;
  bool flag(const char* name) const;
  ReplyReader object(const char* name) const;
  std::vector<ReplyReader> list(const char* name) const;

 private:
  struct Reply {
    JsonValue root;
    bool sound = true;
  };

  ReplyReader nested(const JsonValue& object) const;

  template <class T>
  T converted(const char* name, std::optional<T> (*convert)(const JsonValue&)) const;

  std::shared_ptr<Reply> reply_;
  const JsonValue* object_;
};

}  // namespace gsk::launcher
