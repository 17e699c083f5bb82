#pragma once

#include <initializer_list>
#include <map>
#include <mutex>
#include <set>

#include "launcher/ipc/launcher_link.h"

namespace gsk::ipc {

/** Tells the messages of trusted processes from the rest. The system vouches for the process that
 *  sent a message, the group's node table for the process whose node the message names as its
 *  sender; the two must agree. A node that has left the table is remembered, for what it sent
 *  before it left. Any thread. */
class SenderCheck {
 public:
  /** Looks nodes up in the group of `node`. */
  SenderCheck(const CProcNode& node, std::initializer_list<os::ProcessId> trusted)
      : node_(node), trusted_(trusted) {}

  void trust(os::ProcessId process);
  bool admits(const LinkMessage& message, os::ProcessId sender);

 private:
  const CProcNode& node_;
  std::mutex mutex_;
  std::set<os::ProcessId> trusted_;
  std::map<NodeId, os::ProcessId> owners_;
};

}  // namespace gsk::ipc
