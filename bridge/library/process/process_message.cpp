#include "bridge/library/process/process_message.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <stdexcept>

namespace gsk::tendril {
namespace {

Json envelope(ProcessMessageType type) {
  Json message;
  message["type"] = type;
  return message;
}

Json envelope(ProcessMessageType type, ProcessModule module, int function, Serial serial = 0) {
  Json message = envelope(type);
  message["module"] = module;
  message["function"] = function;
  if (serial != 0) message["serial"] = serial;
  return message;
}

}  // namespace

std::string windowMessage(uint32_t message, int64_t wParam, int64_t lParam) {
  Json window = envelope(ProcessMessageType::Window);
  window.update({{"msg", message}, {"wParam", wParam}, {"lParam", lParam}});
  return compactJson(window);
}

std::string handshakeMessage() {
  Json handshake = envelope(ProcessMessageType::Handshake);
  handshake["ackevent"] = 0;
  return compactJson(handshake);
}

std::string callMessage(const Call& call, std::span<const Argument> arguments, Serial serial) {
  Json message = envelope(ProcessMessageType::Call, call.module, call.function, serial);
  for (size_t index = 0; index < arguments.size(); ++index) {
    std::visit([&](auto value) { message["data"][call.members.at(index)] = value; },
               arguments[index].value);
  }
  return compactJson(message);
}

std::string replyMessage(ProcessModule module, int reply, std::string_view data, Serial serial) {
  Json message = envelope(ProcessMessageType::Reply, module, reply, serial);
  message["data"] = data;
  return compactJson(message);
}

std::string pairReplyMessage(ProcessModule module, int reply, std::string_view msgType,
                             std::string_view msgData) {
  Json message = envelope(ProcessMessageType::Reply, module, reply);
  message["msgType"] = msgType;
  message["msgData"] = msgData;
  return compactJson(message);
}

int ProcessMessage::integer(std::string_view name, int missing) const {
  if (!member(value_, name).is_number_integer()) return missing;
  return intMember(value_, name).value_or(missing);
}

int64_t ProcessMessage::wideInteger(std::string_view name) const {
  return int64Member(value_, name).value_or(0);
}

std::string ProcessMessage::text(std::string_view name) const {
  if (auto text = textMember(value_, name)) return std::move(*text);
  if (value_.contains(name)) throw std::runtime_error(fmt::format("\"{}\" is not a text", name));
  return {};
}

int ProcessMessage::code() const {
  return static_cast<int>(std::strtol(text("data").c_str(), nullptr, 10));
}

}  // namespace gsk::tendril
