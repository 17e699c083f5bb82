#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The bytes that nodes exchange. A payload is two lengths followed by a scrambled body: a random
// pad and the record without its trailing zeros.
namespace gsk::ipc {

using NodeId = uint32_t;

inline constexpr size_t kLargestPayload = 14999;
inline constexpr size_t kLargestMessage = 2600;

/** Asks the target to restart the requester's program should it die. */
struct NodeRequestRecord {
  NodeId requester;
  NodeId target;
  uint32_t process;
};

struct NodeHeartbeatRecord {
  NodeId sender;
};

struct ProtobufFrame {
  std::string typeName;
  std::string message;
};

using Record = std::variant<NodeRequestRecord, NodeHeartbeatRecord, ProtobufFrame>;

/** None if a name or a message does not fit its field. */
std::optional<std::string> EncodeRecord(const Record& record);
/** None for an unknown type, a wrong size or a length that leaves its field. */
std::optional<Record> DecodeRecord(std::string_view bytes);

/** [keys] link_scramble_key; none, and a log line, unless it has 14 bytes. */
std::optional<std::string> ScrambleKey();

std::string ScramblePayload(std::string_view record, std::string_view key);
/** The record with its zeros restored; none if the payload is malformed. */
std::optional<std::string> UnscramblePayload(std::string_view payload, std::string_view key);

}  // namespace gsk::ipc
