#include "launcher/ipc/group_table.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <tuple>

#include "launcher/ipc/words.h"

namespace gsk::ipc {
namespace {

constexpr uint32_t kMagic = 0x50504744;
constexpr uint32_t kEntryCount = 300;
constexpr size_t kNameSize = 16;
constexpr size_t kStampOffset = kNameSize + kWord;
constexpr size_t kEntrySize = kStampOffset + kWord;

constexpr size_t offsetOf(size_t entry) {
  return 3 * kWord + entry * kEntrySize;
}

std::string_view nameAt(std::string_view table, size_t entry) {
  return fieldAt(table, offsetOf(entry), kNameSize);
}

uint32_t secondsSinceBoot() {
  using namespace std::chrono;
  return duration_cast<seconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool CGroupDataManager::Open(size_t index, os::Timeout lockWait) {
  return OpenShared(objectName(fmt::format("TNBFDTVUR1.1-GROUPSHAREDDATA-{:02}", index)),
                    objectName(fmt::format("TNBFDTVUR1.1-GROUPLOCK-{:02}", index)),
                    words({kMagic, kTableVersion, kEntryCount}), offsetOf(kEntryCount), lockWait);
}

std::optional<size_t> CGroupDataManager::Register(const std::string& group) {
  return locked([&] {
    const size_t entry = entryFor(group);
    if (nameAt(view(), entry) != group) write(offsetOf(entry), padded(group, kEntrySize));
    Stamp(entry);
    return std::optional(entry);
  });
}

void CGroupDataManager::Stamp(size_t entry) {
  write(offsetOf(entry) + kStampOffset, words({secondsSinceBoot()}));
}

std::vector<std::string> CGroupDataManager::names() const {
  std::vector<std::string> all;
  for (size_t entry = 0; ready() && entry < kEntryCount; ++entry) {
    if (const auto name = nameAt(view(), entry); !name.empty()) all.emplace_back(name);
  }
  return all;
}

// The group's own entry, else the first free one, else the oldest.
size_t CGroupDataManager::entryFor(std::string_view group) const {
  const auto rank = [&](size_t entry) {
    const std::string_view name = nameAt(view(), entry);
    const uint32_t stamp = name.empty() ? 0 : wordAt(view(), offsetOf(entry) + kStampOffset);
    return std::tuple(name != group, !name.empty(), stamp);
  };
  size_t best = 0;
  for (size_t entry = 1; entry < kEntryCount; ++entry) {
    if (rank(entry) < rank(best)) best = entry;
  }
  return best;
}

void GroupTables::OpenGroupTables(os::Timeout lockWait) {
  ownTable_ = nullptr;
  for (size_t index = 0; index < tables_.size(); ++index) tables_[index].Open(index, lockWait);
}

void GroupTables::RegisterGroup(const std::string& group) {
  ownTable_ = nullptr;
  if (group.size() >= kNameSize) return;
  for (CGroupDataManager& table : tables_) {
    if (const auto entry = table.Register(group)) {
      ownTable_ = &table;
      ownEntry_ = *entry;
      return;
    }
  }
}

void GroupTables::RefreshGroupStamp() {
  if (ownTable_) ownTable_->Stamp(ownEntry_);
}

std::vector<std::string> GroupTables::names() const {
  std::vector<std::string> all;
  for (const CGroupDataManager& table : tables_) {
    for (std::string& name : table.names()) {
      if (std::ranges::find(all, name) == all.end()) all.push_back(std::move(name));
    }
  }
  return all;
}

}  // namespace gsk::ipc
