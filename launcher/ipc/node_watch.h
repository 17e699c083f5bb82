#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>

#include "launcher/ipc/node_table.h"
#include "launcher/ipc/receiver.h"

namespace gsk::ipc {

struct NodeStartOptions {
  /** How often one program is started again; 0 for no limit. */
  unsigned restartLimit = 5;
  std::chrono::milliseconds heartbeatInterval{100};
  std::chrono::milliseconds checkInterval{500};
  os::Timeout lockWait = os::kForever;
};

/** Both ends of the watch. A requester sends its watcher heartbeats; when they stop and its process
 *  has ended without leaving the group, the watcher starts its program again. Receiver thread. */
class CLightResponser {
 public:
  using OnRestart = std::function<void(os::ProcessId dead, os::Process heir)>;
  /** Asked before each restart, which it vetoes with false. */
  using MayRestart = std::function<bool(os::ProcessId dead)>;

  CLightResponser(CMessageWndReceiver& receiver, CNodeDataManager& table,
                  const NodeStartOptions& options, OnRestart onRestart, MayRestart mayRestart)
      : receiver_(receiver),
        table_(table),
        options_(options),
        onRestart_(std::move(onRestart)),
        mayRestart_(std::move(mayRestart)) {}

  /** Asks the target to watch this node, in place of any earlier one. 0 ends the heartbeats. */
  void requestWatch(const NodeRequestRecord& request);

  void onRequest(const NodeRequestRecord& request, os::ProcessId sender);
  void onHeartbeat(const NodeHeartbeatRecord& heartbeat);

  /** Whether it may yet restart this process. Any thread. */
  bool watches(os::ProcessId process) const;

 private:
  struct Requester {
    os::ProcessId process = 0;
    /** Empty if it could not be read. */
    std::filesystem::path program;
    unsigned restarts = 0;
    /** False for a restarted program until it asks to be watched. */
    bool asked = false;
    bool heard = false;
    unsigned missedChecks = 0;
  };

  void sendHeartbeat();
  void check();
  std::optional<Requester> checked(NodeId id, Requester requester);
  std::optional<Requester> restart(Requester dead);
  void setRequester(NodeId id, const std::optional<Requester>& requester);

  CMessageWndReceiver& receiver_;
  CNodeDataManager& table_;
  const NodeStartOptions options_;
  const OnRestart onRestart_;
  const MayRestart mayRestart_;
  NodeRequestRecord request_{};

  /** Guards changes of the map and of its process ids against `watches`. */
  mutable std::mutex mutex_;
  std::map<NodeId, Requester> requesters_;
};

}  // namespace gsk::ipc
