#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <thread>

#include "platform/os/environment.h"
#include "platform/os/environment_reads.h"

namespace gsk::os {
namespace {

struct Kept {
  std::mutex mutex;
  std::shared_ptr<const Environment> copy;
  /** Once a copy has been asked for, the live environment is no longer read but by keep. */
  bool asked = false;
};

Kept& keptCopy() {
  // Never destroyed: a thread of the kit may read it while the game exits.
  static Kept& kept = *new Kept;
  return kept;
}

/** "NAME=" of an entry; an entry without "=" is all name. */
std::string_view nameOf(std::string_view entry) {
  const size_t equals = entry.find('=');
  return equals == std::string_view::npos ? entry : entry.substr(0, equals + 1);
}

constexpr size_t kLongestEntry = 1 << 20;
// Reads that succeed, taken together where no two in a row agree.
constexpr size_t kReadsTakenTogether = 8;
// How long the copy keeps trying while reads fail, resting a little after each.
constexpr auto kPatience = std::chrono::seconds(2);
constexpr auto kRest = std::chrono::microseconds(200);
// The entries whose heads one call of the system reads, and how much of each head.
constexpr size_t kEntriesPerCall = 256;
constexpr size_t kEntryHead = 256;

// Another thread of the game may change the environment while the copy is taken, and free the
// block that held it, so it is read through the system: a bad address fails instead of faulting.
// The entries are read in bulk, since a call of the system costs more than the copying.
class GuardedReader {
 public:
  /** Reads at most `size` bytes, and not past the end of the page; 0 if it cannot. */
  size_t read(void* to, const void* from, size_t size) {
    iovec local{to, withinPage(from, size)};
    iovec remote{const_cast<void*>(from), local.iov_len};
    return readAll({&local, 1}, {&remote, 1}) ? local.iov_len : 0;
  }

  std::optional<std::string> text(const char* at) {
    std::string text;
    std::array<char, 256> block;
    while (text.size() < kLongestEntry) {
      const size_t count = read(block.data(), at, block.size());
      if (count == 0) return std::nullopt;
      const auto end = std::find(block.begin(), block.begin() + count, '\0');
      text.append(block.begin(), end);
      if (end != block.begin() + count) return text;
      at += count;
    }
    return std::nullopt;
  }

  /** The pointers up to the null one. */
  std::optional<std::vector<const char*>> pointersFrom(char* const* at) {
    std::vector<const char*> pointers;
    for (;;) {
      std::array<const char*, 512> block;
      const size_t count = read(block.data(), at, sizeof block) / sizeof(char*);
      if (count == 0) return std::nullopt;
      const auto end = std::find(block.begin(), block.begin() + count, nullptr);
      pointers.insert(pointers.end(), block.begin(), end);
      if (end != block.begin() + count) return pointers;
      at += count;
    }
  }

  std::optional<std::vector<std::string>> entries(const std::vector<const char*>& pointers) {
    std::vector<std::string> entries;
    entries.reserve(pointers.size());
    for (size_t first = 0; first < pointers.size(); first += kEntriesPerCall) {
      const size_t count = std::min(kEntriesPerCall, pointers.size() - first);
      if (!appendEntries(std::span(pointers).subspan(first, count), entries)) return std::nullopt;
    }
    return entries;
  }

 private:
  size_t withinPage(const void* from, size_t size) const {
    return std::min(size, page_ - reinterpret_cast<uintptr_t>(from) % page_);
  }

  /** Each remote piece lies within one page. False unless every byte came. */
  bool readAll(std::span<const iovec> local, std::span<const iovec> remote) {
    if (plain_) {
      for (size_t i = 0; i < local.size(); ++i) {
        std::memcpy(local[i].iov_base, remote[i].iov_base, local[i].iov_len);
      }
      return true;
    }
    size_t size = 0;
    for (const iovec& piece : local) size += piece.iov_len;
    const ssize_t count =
        ::process_vm_readv(::getpid(), local.data(), local.size(), remote.data(), remote.size(), 0);
    if (count < 0 && (errno == ENOSYS || errno == EPERM)) {
      plain_ = true;  // where the system refuses, as under some filters, read as anything else does
      return readAll(local, remote);
    }
    return count >= 0 && size_t(count) == size;
  }

  /** Reads the head of each entry in one call, and the rest of any that is longer alone. */
  bool appendEntries(std::span<const char* const> pointers, std::vector<std::string>& entries) {
    std::vector<iovec> local(pointers.size());
    std::vector<iovec> remote(pointers.size());
    for (size_t i = 0; i < pointers.size(); ++i) {
      local[i] = {heads_[i].data(), withinPage(pointers[i], kEntryHead)};
      remote[i] = {const_cast<char*>(pointers[i]), local[i].iov_len};
    }
    if (!readAll(local, remote)) return false;
    for (size_t i = 0; i < pointers.size(); ++i) {
      const char* const head = heads_[i].data();
      const char* const end = std::find(head, head + local[i].iov_len, '\0');
      std::string& entry = entries.emplace_back(head, end);
      if (end != head + local[i].iov_len) continue;
      const std::optional<std::string> rest = text(pointers[i] + local[i].iov_len);
      if (!rest) return false;
      entry += *rest;
    }
    return true;
  }

  const size_t page_ = ::sysconf(_SC_PAGESIZE);
  bool plain_ = false;
  std::vector<std::array<char, kEntryHead>> heads_ =
      std::vector<std::array<char, kEntryHead>>(kEntriesPerCall);
};

char** liveEnvironment() {
  return __atomic_load_n(&environ, __ATOMIC_ACQUIRE);
}

// Removed to pass the C library's lock, and never set.
constexpr char kNeverSet[] = "GSK_ENVIRONMENT_READ_PASSES";

/** Waits until a change that another thread has under way has ended. The C library makes each
 *  change under a lock of its own, and while it moves the environment it frees the old block of
 *  pointers before it points environ at the new one: a thread held up in between leaves environ on
 *  a freed block, which reads the same, garbage, for as long as it waits. Removing a variable that
 *  is not set takes that lock, walks the environment under it and changes nothing. */
void awaitChangeUnderWay() {
  ::unsetenv(kNeverSet);
}

/** The entries that at least half of the reads hold, each name once, in the order of the newest.
 *  A variable that stays put is in every read, but where a change meets a read, that read can
 *  lack an entry or hold one taken from memory that something else has reused; no two reads meet
 *  the same change. */
std::vector<std::string> heldByMost(const std::vector<std::vector<std::string>>& reads) {
  std::map<std::string_view, size_t> holders;
  for (const std::vector<std::string>& read : reads) {
    for (const std::string_view entry : std::set<std::string_view>(read.begin(), read.end())) {
      ++holders[entry];
    }
  }
  // By name, the entry that the most reads hold, and of as many the newest.
  std::map<std::string_view, std::string_view> chosen;
  for (auto read = reads.rbegin(); read != reads.rend(); ++read) {
    for (const std::string& entry : *read) {
      const auto [name, added] = chosen.try_emplace(nameOf(entry), entry);
      if (!added && holders[entry] > holders[name->second]) name->second = entry;
    }
  }
  const size_t half = (reads.size() + 1) / 2;
  std::vector<std::string> entries;
  for (auto read = reads.rbegin(); read != reads.rend(); ++read) {
    for (const std::string& entry : *read) {
      const auto name = chosen.find(nameOf(entry));
      if (name == chosen.end() || name->second != entry) continue;
      if (holders[entry] >= half) entries.push_back(entry);
      chosen.erase(name);
    }
  }
  return entries;
}

/** One read of the live environment through `reader`. */
std::optional<std::vector<std::string>> readLive(GuardedReader& reader) {
  char** const at = liveEnvironment();
  if (!at) return std::vector<std::string>{};
  // The C library frees a block of pointers when the environment moves, but keeps every entry it
  // has made, so only the pointers need to be read before the environment moves.
  const auto pointers = reader.pointersFrom(at);
  return pointers && liveEnvironment() == at ? reader.entries(*pointers) : std::nullopt;
}

}  // namespace

std::optional<std::vector<std::string>> settledEntries(const EnvironmentRead& read) {
  std::vector<std::vector<std::string>> reads;
  const auto giveUp = std::chrono::steady_clock::now() + kPatience;
  while (reads.size() < kReadsTakenTogether) {
    if (auto entries = read()) {
      // A read counts alone once the next one finds the same entries: a block freed meanwhile
      // reads as whatever took its place, without a fault.
      if (!reads.empty() && *entries == reads.back()) return entries;
      reads.push_back(std::move(*entries));
    } else if (std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(kRest);
    } else {
      break;
    }
  }
  if (reads.empty()) return std::nullopt;
  return heldByMost(reads);
}

std::optional<Environment> Environment::current() {
  GuardedReader reader;
  bool readBefore = false;
  std::optional<std::vector<std::string>> entries = settledEntries([&] {
    // So that no two reads compared are taken from one block freed meanwhile.
    if (readBefore) awaitChangeUnderWay();
    auto entries = readLive(reader);
    readBefore = entries.has_value();
    return entries;
  });
  if (!entries) return std::nullopt;
  return Environment(std::move(*entries));
}

bool Environment::keep() {
  std::optional<Environment> copy = current();
  const std::lock_guard lock(keptCopy().mutex);
  keptCopy().asked = true;
  if (!copy) return false;
  keptCopy().copy = std::make_shared<const Environment>(std::move(*copy));
  return true;
}

std::shared_ptr<const Environment> Environment::kept() {
  {
    const std::lock_guard lock(keptCopy().mutex);
    if (keptCopy().asked) return keptCopy().copy;
  }
  std::optional<Environment> now = current();
  return now ? std::make_shared<const Environment>(std::move(*now)) : nullptr;
}

std::optional<std::string> Environment::value(std::string_view name) const {
  for (const std::string& entry : entries_) {
    if (entry.size() > name.size() && entry[name.size()] == '=' && entry.starts_with(name)) {
      return entry.substr(name.size() + 1);
    }
  }
  return std::nullopt;
}

std::vector<std::string> Environment::overlaidWith(std::vector<std::string> entries) const {
  for (const std::string& entry : entries_) {
    const std::string_view name = nameOf(entry);
    if (std::ranges::none_of(entries, [&](const std::string& e) { return e.starts_with(name); })) {
      entries.push_back(entry);
    }
  }
  return entries;
}

std::optional<std::string> environmentValue(std::string_view name) {
  const std::shared_ptr<const Environment> kept = Environment::kept();
  return kept ? kept->value(name) : std::nullopt;
}

}  // namespace gsk::os
