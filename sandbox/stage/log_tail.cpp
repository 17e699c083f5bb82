#include "sandbox/stage/log_tail.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/os/files.h"
#include "sandbox/stage/wait.h"

namespace gsk::sandbox {
namespace fs = std::filesystem;
namespace {

/** As many as the kit's logs keep. */
constexpr int kRotatedFiles = 3;

struct LogFile {
  uint64_t inode;
  std::string text;
};

std::optional<uint64_t> inodeOf(const fs::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return std::nullopt;
  return status.st_ino;
}

std::vector<fs::path> oldestFirst(const fs::path& file) {
  std::vector<fs::path> files;
  for (int rotated = kRotatedFiles; rotated > 0; --rotated) {
    files.push_back(
        fs::path(file).replace_extension(std::to_string(rotated) + file.extension().string()));
  }
  files.push_back(file);
  return files;
}

/** The files as they stood at one moment, oldest first; none if a rotation moved them meanwhile. */
std::optional<std::vector<LogFile>> readAll(const fs::path& file) {
  std::vector<LogFile> files;
  for (const fs::path& each : oldestFirst(file)) {
    const std::optional<uint64_t> inode = inodeOf(each);
    std::optional<std::string> text = inode ? os::readFile(each) : std::nullopt;
    if (text) files.push_back({*inode, std::move(*text)});
  }
  // A rotation meanwhile has left a name on a file that was not read under it.
  const auto oldest = oldestFirst(file);
  size_t read = 0;
  for (const fs::path& each : oldest) {
    const std::optional<uint64_t> inode = inodeOf(each);
    if (!inode) continue;
    if (read == files.size() || files[read].inode != *inode) return std::nullopt;
    ++read;
  }
  if (read != files.size()) return std::nullopt;
  return files;
}

}  // namespace

LogTail::LogTail(fs::path file)
    : file_(std::move(file)), followed_(::open(file_.c_str(), O_RDONLY | O_CLOEXEC)) {
  struct stat status {};
  if (!followed_ || ::fstat(followed_.get(), &status) != 0) return;
  inode_ = status.st_ino;
  length_ = static_cast<size_t>(status.st_size);
}

std::string LogTail::text() const {
  std::optional<std::vector<LogFile>> files;
  await("a still moment of " + file_.string(),
        [&] { return (files = readAll(file_)).has_value(); });
  auto next = files->begin();
  std::string gained;
  if (followed_) {
    next = std::ranges::find(*files, inode_, &LogFile::inode);
    if (next == files->end())
      throw StepFailure(file_.string() + " has rotated past where it was followed from");
    gained = next->text.substr(std::min(length_, next->text.size()));
    ++next;
  }
  for (; next != files->end(); ++next) gained += next->text;
  return gained;
}

}  // namespace gsk::sandbox
