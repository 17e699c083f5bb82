#pragma once

#include <optional>
#include <string>
#include <vector>

#include "launcher/ipc/shared_table.h"

namespace gsk::ipc {

/** A group's shared keys and values. Neither may be empty. */
class CUserSharedDataManager : public CSharedManagerBase {
 public:
  /** Coming from another group, it brings that group's entries along. */
  bool AttachGroup(const std::string& group, os::Timeout lockWait);

  /** False, and the old value stays, if the entry does not fit beside all present ones. */
  bool SetUserData(const std::string& key, const std::string& value);
  std::optional<std::string> GetUserData(const std::string& key) const;
  bool DeleteUserData(const std::string& key);
  bool Clear();

 private:
  using Entry = std::pair<std::string, std::string>;
  using Entries = std::vector<Entry>;

  std::optional<Entries> entries() const;
  bool writeEntries(const Entries& entries);
};

}  // namespace gsk::ipc
