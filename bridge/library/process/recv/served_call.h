#pragma once

#include <tuple>
#include <type_traits>

#include "bridge/library/process/process_message.h"
#include "common/base/guarded.h"
#include "common/base/text.h"

// A receiver's table names each entry's true type. From that and the call's row follows how it is
// called: each value parameter takes the next member of "data", and a callback parameter takes a
// function that sends the call's reply.
namespace gsk::tendril {

/** The serving side's log lines for one call. They may show its first two texts. */
struct ServedLines {
  /** Before the call, whether or not the library has the entry. */
  const char* always = nullptr;
  const char* before = nullptr;
  const char* after = nullptr;
  /** An error line for an entry that returns false. */
  const char* refused = nullptr;
};

struct ServedCall {
  const Call& call;
  /** False if the entry returned false. */
  bool (*invoke)(void* entry, const ProcessMessage& arguments);
  ServedLines lines;
};

void sendReply(const Call& call, std::string_view text, Serial serial = 0);
void sendPairReply(const Call& call, std::string_view msgType, std::string_view msgData);

namespace detail {

template <const Call& kCall>
struct Replier {
  static void send(const char* text) {
    guarded([&] { sendReply(kCall, textOf(text)); });
  }
  static void send(int code) {
    guarded([&] { sendReply(kCall, std::to_string(code)); });
  }
  static void send(const char* msgType, const char* msgData) {
    guarded([&] { sendPairReply(kCall, textOf(msgType), textOf(msgData)); });
  }
};

/** Owns a text for the length of the call. */
struct TextArgument {
  operator const char*() const { return text.c_str(); }

  std::string text;
};

template <const Call& kCall, class Parameter>
auto takeArgument(const ProcessMessage& arguments, size_t& next) {
  if constexpr (std::is_same_v<Parameter, const char*>) {
    return TextArgument{arguments.text(kCall.members.at(next++))};
  } else if constexpr (std::is_same_v<Parameter, int>) {
    return arguments.integer(kCall.members.at(next++));
  } else if constexpr (std::is_same_v<Parameter, void*>) {
    return reinterpret_cast<void*>(arguments.wideInteger(kCall.members.at(next++)));
  } else {
    static_assert(kCall.reply != kNoReply);
    return static_cast<Parameter>(Replier<kCall>::send);
  }
}

template <const Call& kCall, class Result, class... Parameters>
bool invoke(Result (*entry)(Parameters...), [[maybe_unused]] const ProcessMessage& arguments) {
  [[maybe_unused]] size_t next = 0;
  // Braces, because they evaluate from left to right.
  const std::tuple<decltype(takeArgument<kCall, Parameters>(arguments, next))...> values{
      takeArgument<kCall, Parameters>(arguments, next)...};
  if constexpr (std::is_same_v<Result, bool>) {
    return std::apply(entry, values);
  } else {
    std::apply(entry, values);
    return true;
  }
}

}  // namespace detail

/** The row for a call whose entry has the type `Function`. */
template <const Call& kCall, class Function>
constexpr ServedCall served(ServedLines lines = {}) {
  return {kCall,
          [](void* entry, const ProcessMessage& arguments) {
            return detail::invoke<kCall>(reinterpret_cast<Function*>(entry), arguments);
          },
          lines};
}

}  // namespace gsk::tendril
