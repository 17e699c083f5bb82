#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "common/base/immortal.h"
#include "platform/os/environment.h"

namespace gsk::os {
namespace {

struct Kept {
  std::mutex mutex;
  std::shared_ptr<const Environment> copy;
};

Kept& keptCopy() {
  static Immortal<Kept> kept;
  return *kept;
}

/** "NAME=" of an entry; an entry without "=" is all name. */
std::string_view nameOf(std::string_view entry) {
  return entry.substr(0, entry.find('=') + 1);
}

constexpr int kCopyTries = 8;
constexpr size_t kLongestEntry = 1 << 20;

// Another thread of the game may change the environment while the copy is taken, and free the
// block that held it, so it is read through the system: a bad address fails instead of faulting.
class GuardedReader {
 public:
  /** Reads at most `size` bytes, and not past the end of the page; 0 if it cannot. */
  size_t read(void* to, const void* from, size_t size) {
    const size_t toPageEnd = page_ - reinterpret_cast<uintptr_t>(from) % page_;
    size = std::min(size, toPageEnd);
    if (plain_) return std::memcpy(to, from, size), size;
    iovec local{to, size};
    iovec remote{const_cast<void*>(from), size};
    const ssize_t count = ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0);
    if (count < 0 && (errno == ENOSYS || errno == EPERM)) {
      plain_ = true;  // where the system refuses, as under some filters, read as anything else does
      return read(to, from, size);
    }
    return count > 0 ? size_t(count) : 0;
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

  std::optional<std::vector<std::string>> entries(char* const* at) {
    std::vector<std::string> entries;
    for (;;) {
      std::array<char*, 64> pointers;
      const size_t count = read(pointers.data(), at, sizeof pointers) / sizeof(char*);
      if (count == 0) return std::nullopt;
      for (size_t i = 0; i < count; ++i) {
        if (!pointers[i]) return entries;
        auto entry = text(pointers[i]);
        if (!entry) return std::nullopt;
        entries.push_back(std::move(*entry));
      }
      at += count;
    }
  }

 private:
  const size_t page_ = ::sysconf(_SC_PAGESIZE);
  bool plain_ = false;
};

char** liveEnvironment() {
  return __atomic_load_n(&environ, __ATOMIC_ACQUIRE);
}

}  // namespace

Environment Environment::current() {
  GuardedReader reader;
  std::vector<std::string> entries;
  // A copy counts once two reads in a row have found the same entries where the environment stayed
  // throughout: a block freed meanwhile reads as whatever took its place, without a fault.
  for (int tries = 0; tries < kCopyTries; ++tries) {
    char** const at = liveEnvironment();
    if (!at) break;
    auto read = reader.entries(at);
    if (!read || liveEnvironment() != at) continue;
    const bool agrees = tries > 0 && *read == entries;
    entries = std::move(*read);
    if (agrees) break;
  }
  return Environment(std::move(entries));
}

void Environment::keep() {
  auto copy = std::make_shared<const Environment>(current());
  const std::lock_guard lock(keptCopy().mutex);
  keptCopy().copy = std::move(copy);
}

std::shared_ptr<const Environment> Environment::kept() {
  {
    const std::lock_guard lock(keptCopy().mutex);
    if (keptCopy().copy) return keptCopy().copy;
  }
  return std::make_shared<const Environment>(current());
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
  return Environment::kept()->value(name);
}

}  // namespace gsk::os
