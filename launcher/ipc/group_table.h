#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "launcher/ipc/shared_table.h"

namespace gsk::ipc {

/** One register of group names. Entries are never removed: when it is full, the one that was seen
 *  longest ago makes room. */
class CGroupDataManager : public CSharedManagerBase {
 public:
  bool Open(size_t index, os::Timeout lockWait);

  /** Returns the group's entry. */
  std::optional<size_t> Register(const std::string& group);
  void Stamp(size_t entry);
  std::vector<std::string> names() const;

 private:
  size_t entryFor(std::string_view group) const;
};

/** The three registers that all groups share. A group is entered in the first that can be used. */
class GroupTables {
 public:
  void OpenGroupTables(os::Timeout lockWait);
  /** A name of more than 15 bytes is left out. */
  void RegisterGroup(const std::string& group);
  void RefreshGroupStamp();
  std::vector<std::string> names() const;

 private:
  std::array<CGroupDataManager, 3> tables_;
  CGroupDataManager* ownTable_ = nullptr;
  size_t ownEntry_ = 0;
};

}  // namespace gsk::ipc
