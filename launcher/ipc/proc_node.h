#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "launcher/ipc/group_table.h"
#include "launcher/ipc/node_watch.h"
#include "launcher/ipc/user_data_table.h"

namespace google::protobuf {
class Message;
}

namespace gsk::ipc {

/** Whom a message goes to. */
struct Recipients {
  /** Empty: the own group if `id` is set, otherwise every group. */
  std::string group;
  /** 0: every node of the type. */
  NodeId id = 0;
  /** 0: every type. */
  uint32_t type = 0;
};

/** A member of a group of processes that exchange protobuf messages. Start, Stop and SetGroupName
 *  must not overlap other calls; the rest may come from any thread. */
class CProcNode {
 public:
  /** Both run on the node's own thread and must not block it. */
  struct Listener {
    /** The message is null if this process does not know its type. */
    std::function<void(std::unique_ptr<google::protobuf::Message>, os::ProcessId sender)> onMessage;
    /** This node, as a watcher, has started a dead program again. May be empty. */
    CLightResponser::OnRestart onRestart;
    /** Whether it may start a dead program again. Empty: it may, up to the restart limit. */
    CLightResponser::MayRestart mayRestart;
  };

  explicit CProcNode(Listener listener) : listener_(std::move(listener)) {}
  ~CProcNode() { Stop(); }

  /** With an empty name it joins no group. */
  bool Start(const std::string& group, uint32_t type, const NodeStartOptions& options = {});
  /** Leaves the group, so that nobody takes the end of this process for a crash. */
  void Stop();

  /** Moves to another group, taking along the nodes and data of the present one. */
  bool SetGroupName(const std::string& group);
  const std::string& GetGroupName() const { return group_; }
  /** 0 while it is stopped. */
  NodeId GetNodeId() const { return self_.id; }

  /** Asks a node to restart this program should it die; 0 ends the heartbeats. */
  bool RequestNode(NodeId watcher);
  bool IsWatching(os::ProcessId process) const { return watch_ && watch_->watches(process); }

  /** The process of a node of the group, if it is alive. */
  std::optional<os::ProcessId> FindNode(NodeId id) const;

  /** False if the node is stopped or the message does not fit a frame, and for a message to one
   *  node whose mailbox is gone; otherwise true, even when nobody is there to take it. Waits up
   *  to half a second at each full mailbox. */
  bool Send(const google::protobuf::Message& message, const Recipients& to) const;

  CUserSharedDataManager& userData() { return userData_; }

 private:
  bool join(const std::string& group);
  void OnReceiveData(const Record& record, os::ProcessId sender);
  std::vector<NodeSlot> candidates(const Recipients& to) const;

  const Listener listener_;
  NodeSlot self_;
  std::string group_;
  os::Timeout lockWait_;
  CNodeDataManager nodes_;
  CUserSharedDataManager userData_;
  GroupTables groups_;
  std::unique_ptr<CMessageWndReceiver> receiver_;
  std::unique_ptr<CLightResponser> watch_;
};

}  // namespace gsk::ipc
