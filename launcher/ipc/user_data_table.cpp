#include "launcher/ipc/user_data_table.h"

#include <algorithm>

#include "launcher/ipc/words.h"

namespace gsk::ipc {
namespace {

constexpr uint32_t kMagic = 0x50505544;
constexpr uint32_t kTableSize = 32768;
constexpr size_t kFirstEntry = 5 * kWord;
constexpr size_t kEntryHead = 2 * kWord;
/** The entry that ends the list, and the least that must follow it. */
constexpr size_t kReserved = 2 * kEntryHead + 1;

std::string header() {
  return words({kMagic, kTableVersion, 0, 0, kTableSize});
}

std::string encode(const std::string& key, const std::string& value) {
  return words({static_cast<uint32_t>(key.size() + value.size()),
                static_cast<uint32_t>(key.size())}) +
         key + value;
}

}  // namespace

bool CUserSharedDataManager::AttachGroup(const std::string& group, os::Timeout lockWait) {
  const Entries earlier = locked([&] { return entries(); }).value_or(Entries());
  return OpenShared(group + "@" + objectName("SNBFETVU9.1-USERSHAREDDATA"),
                    group + "@" + objectName("SNBFETVU9.1-USERLOCK"), header(), kTableSize,
                    lockWait) &&
         std::ranges::all_of(earlier,
                             [&](const Entry& e) { return SetUserData(e.first, e.second); });
}

bool CUserSharedDataManager::SetUserData(const std::string& key, const std::string& value) {
  if (key.empty() || value.empty()) return false;
  return locked([&] {
    std::optional<Entries> all = entries();
    if (!all) return false;
    size_t needed = kFirstEntry + kEntryHead + key.size() + value.size() + kReserved;
    for (const Entry& entry : *all) needed += kEntryHead + entry.first.size() + entry.second.size();
    if (needed > kTableSize) return false;

    std::erase_if(*all, [&](const Entry& entry) { return entry.first == key; });
    all->emplace_back(key, value);
    return writeEntries(*all);
  });
}

std::optional<std::string> CUserSharedDataManager::GetUserData(const std::string& key) const {
  for (const auto& [name, value] : locked([&] { return entries(); }).value_or(Entries())) {
    if (name == key) return value;
  }
  return std::nullopt;
}

bool CUserSharedDataManager::DeleteUserData(const std::string& key) {
  return locked([&] {
    std::optional<Entries> all = entries();
    if (!all) return false;
    std::erase_if(*all, [&](const Entry& entry) { return entry.first == key; });
    return writeEntries(*all);
  });
}

bool CUserSharedDataManager::Clear() {
  return locked([&] { return writeEntries({}); });
}

std::optional<CUserSharedDataManager::Entries> CUserSharedDataManager::entries() const {
  if (!view().starts_with(header())) return std::nullopt;
  Entries all;
  for (std::string_view rest = view().substr(kFirstEntry); rest.size() >= kReserved;) {
    const size_t total = wordAt(rest, 0);
    const size_t keySize = wordAt(rest, kWord);
    if (total == 0) return all;
    rest.remove_prefix(kEntryHead);
    if (keySize >= total || total > rest.size()) break;
    all.emplace_back(rest.substr(0, keySize), rest.substr(keySize, total - keySize));
    rest.remove_prefix(total);
  }
  return std::nullopt;
}

bool CUserSharedDataManager::writeEntries(const Entries& entries) {
  std::string list;
  for (const auto& [key, value] : entries) list += encode(key, value);
  write(kFirstEntry, padded(std::move(list), kTableSize - kFirstEntry));
  return true;
}

}  // namespace gsk::ipc
