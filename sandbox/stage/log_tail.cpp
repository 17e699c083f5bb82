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

/** The inodes of the log's files, oldest first. */
std::vector<uint64_t> inodes(const fs::path& file) {
  std::vector<uint64_t> found;
  for (const fs::path& each : oldestFirst(file)) {
    if (const auto inode = inodeOf(each)) found.push_back(*inode);
  }
  return found;
}

/** The files as they stood at one moment, oldest first; none if the log rotated meanwhile. Each
 *  rotation gives the newest name a new inode. */
std::optional<std::vector<LogFile>> readAll(const fs::path& file) {
  const std::vector<uint64_t> before = inodes(file);
  std::vector<LogFile> files;
  for (const fs::path& each : oldestFirst(file)) {
    if (std::optional<std::string> text = os::readFile(each)) {
      files.push_back({files.size() < before.size() ? before[files.size()] : 0, std::move(*text)});
    }
  }
  if (inodes(file) != before || files.size() != before.size()) return std::nullopt;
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
  std::vector<LogFile> files;
  await("a still moment of " + file_.string(), [&] {
    std::optional<std::vector<LogFile>> read = readAll(file_);
    if (read) files = std::move(*read);
    return read.has_value();
  });
  auto next = files.begin();
  std::string gained;
  if (followed_) {
    next = std::ranges::find(files, inode_, &LogFile::inode);
    if (next == files.end())
      throw StepFailure(file_.string() + " has rotated past where it was followed from");
    gained = next->text.substr(std::min(length_, next->text.size()));
    ++next;
  }
  for (; next != files.end(); ++next) gained += next->text;
  return gained;
}

}  // namespace gsk::sandbox
