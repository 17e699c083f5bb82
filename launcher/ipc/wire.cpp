#include "launcher/ipc/wire.h"

#include <algorithm>
#include <random>

#include "common/base/log.h"
#include "common/base/settings.h"
#include "common/base/text.h"
#include "launcher/ipc/words.h"

namespace gsk::ipc {
namespace {

constexpr uint32_t kRequestType = 4097;
constexpr uint32_t kHeartbeatType = 4098;
constexpr uint32_t kFrameType = 61441;
constexpr uint32_t kUnusedWord = 0xFFFFFFFF;

constexpr size_t kHeaderSize = 2 * kWord;
constexpr size_t kRequestSize = 5 * kWord;
constexpr size_t kHeartbeatSize = 3 * kWord;
constexpr size_t kFrameSize = 14013;

constexpr size_t kNameOffset = 4 * kWord;
constexpr size_t kNameSize = 260;
constexpr uint32_t kBlockSize = kWord + kNameSize + kLargestMessage;

constexpr size_t kKeySize = 14;

std::optional<std::string> encode(const NodeRequestRecord& request) {
  return words({kRequestType, kUnusedWord, request.requester, request.target, request.process});
}

std::optional<std::string> encode(const NodeHeartbeatRecord& heartbeat) {
  return words({kHeartbeatType, kUnusedWord, heartbeat.sender});
}

std::optional<std::string> encode(const ProtobufFrame& frame) {
  if (frame.typeName.size() >= kNameSize || frame.message.size() > kLargestMessage) {
    return std::nullopt;
  }
  const auto size = static_cast<uint32_t>(frame.message.size());
  return padded(words({kFrameType, kUnusedWord, kBlockSize, size}) +
                    padded(frame.typeName, kNameSize) + frame.message,
                kFrameSize);
}

std::optional<Record> decodeFrame(std::string_view bytes) {
  const uint32_t size = wordAt(bytes, 3 * kWord);
  const std::string_view name = fieldAt(bytes, kNameOffset, kNameSize);
  if (wordAt(bytes, 2 * kWord) == 0 || size > kLargestMessage || name.size() == kNameSize) {
    return std::nullopt;
  }
  return ProtobufFrame{std::string(name), std::string(bytes.substr(kNameOffset + kNameSize, size))};
}

std::string randomPad(size_t recordSize) {
  thread_local std::minstd_rand random(std::random_device{}());
  const size_t size = recordSize < 16   ? 3 + random() % 3
                      : recordSize < 64 ? 6 + random() % 4
                                        : 8 + random() % 8;
  std::string pad(size, '\0');
  std::ranges::generate(pad, [] { return static_cast<char>(random()); });
  pad.front() = static_cast<char>(size);
  pad.back() = static_cast<char>(size / 2);
  return pad;
}

std::string xored(std::string bytes, std::string_view key) {
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
  return bytes;
}

}  // namespace

std::optional<std::string> EncodeRecord(const Record& record) {
  return std::visit([](const auto& kind) { return encode(kind); }, record);
}

std::optional<Record> DecodeRecord(std::string_view bytes) {
  if (bytes.size() < kHeaderSize) return std::nullopt;
  const auto word = [&](size_t index) { return wordAt(bytes, index * kWord); };
  if (word(0) == kRequestType && bytes.size() == kRequestSize) {
    return NodeRequestRecord{word(2), word(3), word(4)};
  }
  if (word(0) == kHeartbeatType && bytes.size() == kHeartbeatSize) {
    return NodeHeartbeatRecord{word(2)};
  }
  if (word(0) == kFrameType && bytes.size() == kFrameSize) return decodeFrame(bytes);
  return std::nullopt;
}

std::optional<std::string> ScrambleKey() {
  auto key = fromHex(Settings::instance().value("keys", "link_scramble_key").value_or(""));
  if (key && key->size() == kKeySize) return key;
  LOG_ERROR("set [keys] link_scramble_key to {} bytes in hexadecimal", kKeySize);
  return std::nullopt;
}

std::string ScramblePayload(std::string_view record, std::string_view key) {
  const size_t last = record.find_last_not_of('\0');
  const std::string_view kept = record.substr(0, last == record.npos ? 1 : last + 1);
  const std::string body = xored(randomPad(kept.size()).append(kept), key);
  return words({static_cast<uint32_t>(record.size()), static_cast<uint32_t>(body.size())}) + body;
}

std::optional<std::string> UnscramblePayload(std::string_view payload, std::string_view key) {
  if (payload.size() < kHeaderSize + 2 || wordAt(payload, kWord) != payload.size() - kHeaderSize) {
    return std::nullopt;
  }
  const std::string body = xored(std::string(payload.substr(kHeaderSize)), key);
  const size_t pad = static_cast<uint8_t>(body.front());
  if (pad == 0 || pad >= body.size() || static_cast<uint8_t>(body[pad - 1]) != pad / 2) {
    return std::nullopt;
  }
  const size_t recordSize = wordAt(payload, 0);
  if (recordSize < body.size() - pad || recordSize > kFrameSize) return std::nullopt;
  return padded(body.substr(pad), recordSize);
}

}  // namespace gsk::ipc
