#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "launcher/ipc/shared_table.h"
#include "launcher/ipc/wire.h"
#include "platform/os/process.h"

namespace gsk::ipc {

struct NodeSlot {
  enum class State : uint32_t { Normal = 0, Restarting = 2 };

  /** 0 in a free slot. */
  NodeId id = 0;
  uint32_t type = 0;
  os::ProcessId process = 0;
  /** Where to send. It differs from the id once a restarted program has taken the id over. */
  uint32_t address = 0;
  State state = State::Normal;

  bool operator==(const NodeSlot&) const = default;
};

/** The register of a group's nodes. Reading takes no lock. */
class CNodeDataManager : public CSharedManagerBase {
 public:
  /** Coming from another group, it brings that group's nodes along. */
  bool AttachGroup(const std::string& group, os::Timeout lockWait);

  /** The nodes of any group; none if its table does not exist. */
  static std::vector<NodeSlot> OpenReadOnly(const std::string& group);

  std::vector<NodeSlot> nodes() const;
  std::optional<NodeSlot> find(NodeId id) const;

  /** Returns the node's id: its own, or that of the node which its process was started to replace.
   */
  std::optional<NodeId> RegisterNode(NodeSlot node);
  bool RemoveNode(NodeId id);
  bool RemoveDeadNodes();

  /** Keeps a dead process's slots for the one that `start` returns, or frees them if it returns
   *  none. The lock is held throughout, so the new process cannot register too early. */
  bool HandOver(os::ProcessId dead, const std::function<std::optional<os::ProcessId>()>& start);

 private:
  std::optional<size_t> placeFor(const NodeSlot& node) const;
  void change(const std::function<void(NodeSlot&)>& edit);
  void clearDead();
  void writeSlot(size_t index, const NodeSlot& slot);
};

}  // namespace gsk::ipc
