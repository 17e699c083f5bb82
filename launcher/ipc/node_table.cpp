#include "launcher/ipc/node_table.h"

#include <algorithm>

#include "launcher/ipc/words.h"

namespace gsk::ipc {
namespace {

constexpr uint32_t kMagic = 0x50504E44;
constexpr uint32_t kTableSize = 4096;
constexpr size_t kFirstSlot = 5 * kWord;
constexpr size_t kSlotCount = 203;
constexpr char kTableName[] = "TNBGETVU9.1-NODESHAREDDATA";
constexpr char kLockName[] = "TNBGETVU9.1-NODELOCK";

static_assert(sizeof(NodeSlot) == 5 * kWord && std::is_trivially_copyable_v<NodeSlot>);

std::vector<NodeSlot> allSlots(std::string_view table) {
  if (table.size() != kTableSize) return {};
  std::vector<NodeSlot> all(kSlotCount);
  table.copy(reinterpret_cast<char*>(all.data()), kSlotCount * sizeof(NodeSlot), kFirstSlot);
  return all;
}

std::vector<NodeSlot> usedSlots(std::string_view table) {
  std::vector<NodeSlot> used = allSlots(table);
  std::erase_if(used, [](const NodeSlot& slot) { return slot.id == 0; });
  return used;
}

bool isSameNode(const NodeSlot& a, const NodeSlot& b) {
  return a.type == b.type && a.process == b.process;
}

std::string header() {
  return words({kMagic, kTableVersion, 0, 0, kTableSize});
}

}  // namespace

bool CNodeDataManager::AttachGroup(const std::string& group, os::Timeout lockWait) {
  const std::vector<NodeSlot> earlier = nodes();
  return OpenShared(group + "@" + objectName(kTableName), group + "@" + objectName(kLockName),
                    header(), kTableSize, lockWait) &&
         std::ranges::all_of(earlier,
                             [&](const auto& node) { return RegisterNode(node) == node.id; });
}

std::vector<NodeSlot> CNodeDataManager::OpenReadOnly(const std::string& group) {
  const auto table = os::SharedMemory::openExisting(group + "@" + objectName(kTableName));
  if (!table || !table->view().starts_with(header())) return {};
  return usedSlots(table->view());
}

std::vector<NodeSlot> CNodeDataManager::nodes() const {
  return usedSlots(view());
}

std::optional<NodeSlot> CNodeDataManager::find(NodeId id) const {
  const std::vector<NodeSlot> used = nodes();
  const auto found = std::ranges::find(used, id, &NodeSlot::id);
  return found == used.end() ? std::nullopt : std::optional(*found);
}

std::optional<NodeId> CNodeDataManager::RegisterNode(NodeSlot node) {
  return locked([&]() -> std::optional<NodeId> {
    if (!placeFor(node)) clearDead();
    const std::optional<size_t> index = placeFor(node);
    if (!index) return std::nullopt;
    const NodeSlot before = allSlots(view())[*index];
    if (isSameNode(before, node) && before.state == NodeSlot::State::Restarting)
      node.id = before.id;
    node.state = NodeSlot::State::Normal;
    writeSlot(*index, node);
    return node.id;
  });
}

bool CNodeDataManager::RemoveNode(NodeId id) {
  return locked([&] {
    change([&](NodeSlot& slot) {
      if (slot.id == id) slot = {};
    });
    return true;
  });
}

bool CNodeDataManager::RemoveDeadNodes() {
  return locked([&] {
    clearDead();
    return true;
  });
}

bool CNodeDataManager::HandOver(os::ProcessId dead,
                                const std::function<std::optional<os::ProcessId>()>& start) {
  return locked([&] {
    const std::optional<os::ProcessId> heir = start();
    change([&](NodeSlot& slot) {
      if (slot.process != dead) return;
      slot = heir ? NodeSlot{slot.id, slot.type, *heir, slot.address, NodeSlot::State::Restarting}
                  : NodeSlot{};
    });
    return true;
  });
}

std::optional<size_t> CNodeDataManager::placeFor(const NodeSlot& node) const {
  const std::vector<NodeSlot> all = allSlots(view());
  auto place = std::ranges::find_if(all, [&](const auto& slot) { return isSameNode(slot, node); });
  if (place == all.end()) place = std::ranges::find(all, node.id, &NodeSlot::id);
  if (place == all.end()) place = std::ranges::find(all, NodeId{0}, &NodeSlot::id);
  return place == all.end() ? std::nullopt : std::optional<size_t>(place - all.begin());
}

void CNodeDataManager::change(const std::function<void(NodeSlot&)>& edit) {
  const std::vector<NodeSlot> all = allSlots(view());
  for (size_t index = 0; index < all.size(); ++index) {
    NodeSlot slot = all[index];
    if (slot.id != 0) edit(slot);
    if (slot != all[index]) writeSlot(index, slot);
  }
}

void CNodeDataManager::clearDead() {
  change([](NodeSlot& slot) {
    if (slot.state != NodeSlot::State::Restarting && !os::isProcessAlive(slot.process)) slot = {};
  });
}

void CNodeDataManager::writeSlot(size_t index, const NodeSlot& slot) {
  write(kFirstSlot + index * sizeof slot, {reinterpret_cast<const char*>(&slot), sizeof slot});
}

}  // namespace gsk::ipc
