#include "launcher/ipc/proc_node.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace gsk::ipc {
namespace protobuf = google::protobuf;
namespace {

using Timer = CMessageWndReceiver::Timer;

constexpr std::chrono::minutes kGroupStampInterval{1};
constexpr std::chrono::minutes kDeadNodesInterval{10};

std::unique_ptr<protobuf::Message> newMessage(const std::string& typeName) {
  const auto* type = protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(typeName);
  const auto* model =
      type ? protobuf::MessageFactory::generated_factory()->GetPrototype(type) : nullptr;
  return std::unique_ptr<protobuf::Message>(model ? model->New() : nullptr);
}

void forgetHeir(os::ProcessId, os::Process heir) {
  os::forget(std::move(heir));
}

}  // namespace

bool CProcNode::Start(const std::string& group, uint32_t type, const NodeStartOptions& options) {
  Stop();
  if (type == 0) return false;
  receiver_ = CMessageWndReceiver::open(std::bind_front(&CProcNode::OnReceiveData, this));
  if (!receiver_) return false;

  lockWait_ = options.lockWait;
  self_ = {receiver_->address(), type, os::currentProcessId(), receiver_->address()};
  watch_ = std::make_unique<CLightResponser>(*receiver_, nodes_, options,
                                             listener_.onRestart ? listener_.onRestart : forgetHeir,
                                             listener_.mayRestart);
  groups_.OpenGroupTables(lockWait_);
  if (!group.empty() && !join(group)) {
    Stop();
    return false;
  }
  receiver_->startTimer(Timer::GroupStamp, kGroupStampInterval,
                        [this] { groups_.RefreshGroupStamp(); });
  receiver_->startTimer(Timer::DeadNodes, kDeadNodesInterval, [this] { nodes_.RemoveDeadNodes(); });
  if (!receiver_->run()) {
    Stop();
    return false;
  }
  return true;
}

void CProcNode::Stop() {
  if (!receiver_) return;
  receiver_->pause();
  nodes_.RemoveNode(self_.id);
  nodes_.Detach();
  userData_.Detach();
  watch_.reset();
  receiver_.reset();
  group_.clear();
  self_ = {};
}

bool CProcNode::SetGroupName(const std::string& group) {
  if (!receiver_ || group.empty()) return false;
  receiver_->pause();
  const bool joined = group == group_ || join(group);
  const bool running = receiver_->run();
  return joined && running;
}

bool CProcNode::join(const std::string& group) {
  group_ = group;
  groups_.RegisterGroup(group);
  nodes_.AttachGroup(group, lockWait_);
  userData_.AttachGroup(group, lockWait_);
  const std::optional<NodeId> id = nodes_.RegisterNode(self_);
  if (id) self_.id = *id;
  return id.has_value();
}

bool CProcNode::RequestNode(NodeId watcher) {
  if (!receiver_) return false;
  const NodeRequestRecord request{self_.id, watcher, static_cast<uint32_t>(self_.process)};
  receiver_->post([this, request] { watch_->requestWatch(request); });
  return true;
}

std::optional<os::ProcessId> CProcNode::FindNode(NodeId id) const {
  const std::optional<NodeSlot> slot = nodes_.find(id);
  return slot && os::isProcessAlive(slot->process) ? std::optional(slot->process) : std::nullopt;
}

bool CProcNode::Send(const protobuf::Message& message, const Recipients& to) const {
  const Record frame = ProtobufFrame{message.GetTypeName(), message.SerializeAsString()};
  if (!receiver_ || !EncodeRecord(frame)) return false;
  bool reachedTheOne = false;
  for (const NodeSlot& node : candidates(to)) {
    const bool wanted = to.id != 0 ? node.id == to.id : to.type == 0 || node.type == to.type;
    if (wanted && receiver_->SendScrambled(frame, node.address)) reachedTheOne = true;
  }
  return to.id == 0 || reachedTheOne;
}

std::vector<NodeSlot> CProcNode::candidates(const Recipients& to) const {
  if (to.group.empty() ? to.id != 0 : to.group == group_) return nodes_.nodes();
  std::vector<NodeSlot> all;
  for (const std::string& group : to.group.empty() ? groups_.names() : std::vector{to.group}) {
    std::ranges::copy(CNodeDataManager::OpenReadOnly(group), std::back_inserter(all));
  }
  return all;
}

void CProcNode::OnReceiveData(const Record& record, os::ProcessId sender) {
  if (const auto* request = std::get_if<NodeRequestRecord>(&record)) {
    if (request->target == self_.id) watch_->onRequest(*request, sender);
  } else if (const auto* heartbeat = std::get_if<NodeHeartbeatRecord>(&record)) {
    watch_->onHeartbeat(*heartbeat);
  } else {
    const auto& frame = std::get<ProtobufFrame>(record);
    std::unique_ptr<protobuf::Message> message = newMessage(frame.typeName);
    // Bytes that do not parse leave the fields that were read before them.
    if (message) message->ParsePartialFromString(frame.message);
    listener_.onMessage(std::move(message), sender);
  }
}

}  // namespace gsk::ipc
