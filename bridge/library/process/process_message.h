#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "common/base/json.h"

// What crosses the channel: one compact JSON object per message.
namespace gsk::tendril {

enum class ProcessMessageType { Window = 0, Call = 1, Handshake = 2, Reply = 3 };
enum class ProcessModule { WebView = 0, CoreUi = 1, EventLog = 2, Pay = 3 };

/** What becomes of a call while no host is connected. */
enum WithoutHost { kHeld, kFails };
inline constexpr int kNoReply = -1;

/** A row of a module's call table, which both sides follow. */
struct Call {
  ProcessModule module;
  int function;
  /** The export, in libTendril and in the library that serves it. */
  const char* name;
  /** The members of "data", in the order of the export's parameters. */
  std::array<const char*, 3> members{};
  /** The caller's log line, if any, with a placeholder for each leading argument it shows. */
  const char* log = nullptr;
  /** The id under which the export's callback reports back. */
  int reply = kNoReply;
  WithoutHost withoutHost = kHeld;
};

/** One argument of a call. It refers to the caller's text; null counts as empty. */
struct Argument {
  Argument(const char* text) : value(text ? text : "") {}
  Argument(const std::string& text) : value(text) {}
  Argument(int64_t number) : value(number) {}

  std::variant<std::string_view, int64_t> value;
};

/** A query and its answer share a serial number; 0 writes none. */
using Serial = int64_t;

std::string windowMessage(uint32_t message, int64_t wParam, int64_t lParam);
std::string handshakeMessage();
std::string callMessage(const Call& call, std::span<const Argument> arguments, Serial serial = 0);
std::string replyMessage(ProcessModule module, int reply, std::string_view data, Serial serial = 0);
std::string pairReplyMessage(ProcessModule module, int reply, std::string_view msgType,
                             std::string_view msgData);

/** Reads a received message, or the "data" of a call. A missing member gives the default. */
class ProcessMessage {
 public:
  explicit ProcessMessage(const Json& value) : value_(value) {}

  ProcessMessageType type() const { return ProcessMessageType(integer("type", -1)); }
  ProcessModule module() const { return ProcessModule(integer("module", -1)); }
  int function() const { return integer("function", -1); }
  Serial serial() const { return wideInteger("serial"); }
  ProcessMessage arguments() const { return ProcessMessage(member(value_, "data")); }

  /** Any other kind of value gives the default too. */
  int integer(std::string_view name, int missing = 0) const;
  /** A fraction is cut off; anything but a number gives 0. */
  int64_t wideInteger(std::string_view name) const;
  /** Any other kind of value throws, which drops the message. */
  std::string text(std::string_view name) const;
  /** The number that a reply's "data" begins with, or 0. */
  int code() const;

 private:
  const Json& value_;
};

}  // namespace gsk::tendril
