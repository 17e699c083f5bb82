#include "launcher/ipc/sender_check.h"

namespace gsk::ipc {

void SenderCheck::trust(os::ProcessId process) {
  const std::lock_guard lock(mutex_);
  trusted_.insert(process);
}

bool SenderCheck::admits(const LinkMessage& message, os::ProcessId sender) {
  const std::lock_guard lock(mutex_);
  if (!trusted_.contains(sender) || message.sender == 0) return false;
  if (const std::optional<os::ProcessId> owner = node_.FindNode(message.sender)) {
    owners_[message.sender] = *owner;
  }
  const auto known = owners_.find(message.sender);
  return known != owners_.end() && known->second == sender;
}

}  // namespace gsk::ipc
