#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "platform/os/descriptor.h"
#include "platform/os/environment.h"
#include "platform/os/files.h"
#include "platform/os/machine.h"
#include "platform/os/safe_name.h"

namespace gsk::os {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path> folderFromEnvironment(const char* name) {
  const std::optional<std::string> value = environmentValue(name);
  if (!value || !value->starts_with('/')) return std::nullopt;
  return *value;
}

std::optional<fs::path> madePrivate(const fs::path& folder) {
  if (!createPrivateFolder(folder)) return std::nullopt;
  return folder;
}

/** A folder that no other user can create first, as one can in the shared temporary folder. A
 *  home folder may be shared between machines, whose sockets, locks and files are their own. */
std::optional<fs::path> folderAtHome(std::string_view prefix) {
  const std::optional<fs::path> cache = userCacheFolder();
  if (!cache) return std::nullopt;
  return madePrivate(*cache / "gsk" / (std::string(prefix) + safePathComponent(computerName())));
}

std::optional<fs::path> folderInSharedTemp() {
  const fs::path temp = folderFromEnvironment("TMPDIR").value_or("/tmp");
  return madePrivate(temp / ("gsk-" + std::to_string(::geteuid())));
}

}  // namespace

std::optional<std::string> readFile(const fs::path& file) {
  // Without O_NONBLOCK a pipe of that name would hold the caller for good.
  const Descriptor input(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status {};
  if (!input || ::fstat(input.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;

  std::string bytes;
  bytes.reserve(status.st_size);
  std::array<char, 16384> block;
  while (const ssize_t count = ::read(input.get(), block.data(), block.size())) {
    if (count < 0 && errno != EINTR) return std::nullopt;
    if (count > 0) bytes.append(block.data(), count);
  }
  return bytes;
}

bool replaceFile(const fs::path& file, std::string_view bytes, FileAccess access) {
  if (file.has_parent_path() && !createFolders(file.parent_path())) return false;
  std::string draft = (file.parent_path() / ".draft-XXXXXX").string();
  const Descriptor output(::mkostemp(draft.data(), O_CLOEXEC));
  if (!output) return false;

  const bool replaced = ::fchmod(output.get(), access == FileAccess::Everyone ? 0644 : 0600) == 0 &&
                        output.writeAll(bytes) && ::rename(draft.c_str(), file.c_str()) == 0;
  if (!replaced) ::unlink(draft.c_str());
  return replaced;
}

bool createPrivateFile(const fs::path& file) {
  // Not open and close: closing any descriptor drops the process's record locks on that file.
  return ::mknod(file.c_str(), S_IFREG | 0600, 0) == 0 || errno == EEXIST;
}

void keepFromChildren(std::FILE* file) {
  ::fcntl(::fileno(file), F_SETFD, FD_CLOEXEC);
}

void keepPrivate(std::FILE* file) {
  ::fchmod(::fileno(file), 0600);
}

bool isOpenHere(const fs::path& file) {
  struct stat wanted {};
  if (::stat(file.c_str(), &wanted) != 0) return false;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
    struct stat open {};
    if (::stat(entry.path().c_str(), &open) == 0 && open.st_dev == wanted.st_dev &&
        open.st_ino == wanted.st_ino) {
      return true;
    }
  }
  return false;
}

bool createFolders(const fs::path& folder) {
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  return fs::is_directory(folder, ignored);
}

bool createPrivateFolder(const fs::path& folder) {
  createFolders(folder.parent_path());
  ::mkdir(folder.c_str(), 0700);
  const Descriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat status {};
  if (!opened || ::fstat(opened.get(), &status) != 0 || status.st_uid != ::geteuid()) return false;
  return (status.st_mode & 0777) == 0700 || ::fchmod(opened.get(), 0700) == 0;
}

std::optional<fs::path> privateRuntimeFolder() {
  if (const auto runtime = folderFromEnvironment("XDG_RUNTIME_DIR")) {
    if (auto folder = madePrivate(*runtime / "gsk")) return folder;
  }
  if (const auto temp = folderInSharedTemp()) {
    if (auto folder = madePrivate(*temp / "run")) return folder;
  }
  return folderAtHome("run-");
}

std::optional<fs::path> privateTempFolder() {
  if (auto folder = folderInSharedTemp()) return folder;
  return folderAtHome("tmp-");
}

fs::path homeFolder() {
  return folderFromEnvironment("HOME").value_or("");
}

std::optional<fs::path> userCacheFolder() {
  if (auto folder = folderFromEnvironment("XDG_CACHE_HOME")) return folder;
  const fs::path home = homeFolder();
  if (home.empty()) return std::nullopt;
  return home / ".cache";
}

std::optional<fs::path> userDataFolder() {
  if (auto folder = folderFromEnvironment("XDG_DATA_HOME")) return folder;
  const fs::path home = homeFolder();
  if (home.empty()) return std::nullopt;
  return home / ".local/share";
}

fs::path userConfigFolder() {
  return folderFromEnvironment("XDG_CONFIG_HOME").value_or(homeFolder() / ".config");
}

}  // namespace gsk::os
