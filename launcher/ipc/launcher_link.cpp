#include "launcher/ipc/launcher_link.h"

#include <PBMessage.SimpleMsg.pb.h>

#include "common/base/text.h"
#include "launcher/ipc/words.h"

namespace gsk::ipc {
namespace {

constexpr uint32_t kSenderModule = 4;
/** Marks a replayed result, without a byte more than a live one takes. */
constexpr uint32_t kStoreSenderModule = 6;
constexpr size_t kBlockHead = 2 * kWord;

std::string blockName(os::ProcessId game) {
  return "TxSHM_WKT_PROCESSID_" + std::to_string(game);
}

}  // namespace

std::string GroupName(os::ProcessId game) {
  return "GROUP_" + std::to_string(game);
}

bool SendLinkMessage(const CProcNode& from, const Recipients& to, PBMessage::MsgID id,
                     std::string_view text, Origin origin) {
  PBMessage::PBSMessageReq message;
  PBMessage::PBINMessage& head = *message.mutable_in_message();
  head.set_command(id);
  head.set_sequence(1);
  head.set_sender_id(from.GetNodeId());
  head.set_sender_module(origin == Origin::Store ? kStoreSenderModule : kSenderModule);
  message.set_req_data_str(toValidUtf8(text));
  return from.Send(message, to);
}

std::optional<LinkMessage> ReadLinkMessage(const google::protobuf::Message* message) {
  const auto* request = dynamic_cast<const PBMessage::PBSMessageReq*>(message);
  if (!request) return std::nullopt;
  const PBMessage::PBINMessage& head = request->in_message();
  return LinkMessage{head.command(), request->req_data_str(), head.sender_id(),
                     head.sender_module() == kStoreSenderModule ? Origin::Store : Origin::Live};
}

std::optional<LaunchBlock> LaunchBlock::write(std::string_view text) {
  if (text.size() > kLongestText) return std::nullopt;
  const std::string bytes = padded(words({0, static_cast<uint32_t>(text.size())}).append(text),
                                   kBlockHead + kLongestText);
  auto memory = os::SharedMemory::open(blockName(os::currentProcessId()), bytes);
  if (!memory) return std::nullopt;
  // A launcher that is still ending keeps the earlier block alive.
  std::ranges::copy(bytes, memory->bytes().begin());
  LaunchBlock block;
  block.memory_ = std::move(memory);
  return block;
}

LaunchBlock LaunchBlock::of(os::ProcessId game) {
  LaunchBlock block;
  block.memory_ = os::SharedMemory::openExisting(blockName(game));
  return block;
}

std::string LaunchBlock::ReadLaunchParams() const {
  if (!memory_ || memory_->view().size() < kBlockHead) return {};
  const std::string_view rest = memory_->view().substr(kBlockHead);
  const size_t length = wordAt(memory_->view(), kWord);
  return std::string(length <= rest.size() ? rest.substr(0, length) : "");
}

}  // namespace gsk::ipc
