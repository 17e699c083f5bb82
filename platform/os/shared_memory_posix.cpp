#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "platform/os/files.h"
#include "platform/os/safe_name.h"
#include "platform/os/shared_memory.h"

// Every user of a file holds a read lock on it, so whoever gets the write lock is alone.
namespace gsk::os {
namespace {

constexpr int kMostMillisecondsToJoin = 2000;

// Unlike flock, these locks change from write to read without a gap.
bool lock(const Descriptor& file, short type) {
  struct flock whole = {.l_type = type, .l_whence = SEEK_SET};
  return ::fcntl(file.get(), F_OFD_SETLK, &whole) == 0;
}

struct stat statusOf(const Descriptor& file) {
  struct stat status {};
  ::fstat(file.get(), &status);
  return status;
}

/** Gives an empty descriptor while another process is filling the file or removing it. */
std::optional<Descriptor> tryToJoin(const std::filesystem::path& path,
                                    const std::string_view* initial) {
  const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (initial ? O_CREAT : 0);
  Descriptor file(::open(path.c_str(), flags, 0600));
  if (!file) return std::nullopt;
  if (lock(file, F_WRLCK)) {
    if (!initial || ::ftruncate(file.get(), 0) != 0 || !file.writeAll(*initial))
      return std::nullopt;
  }
  if (!lock(file, F_RDLCK) || statusOf(file).st_nlink == 0) return Descriptor();
  return file;
}

}  // namespace

std::unique_ptr<SharedMemory> SharedMemory::open(std::string_view name, std::string_view initial) {
  auto memory = join(name, &initial);
  return memory && memory->bytes_.size() == initial.size() ? std::move(memory) : nullptr;
}

std::unique_ptr<const SharedMemory> SharedMemory::openExisting(std::string_view name) {
  return join(name, nullptr);
}

std::unique_ptr<SharedMemory> SharedMemory::join(std::string_view name,
                                                 const std::string_view* initial) {
  const auto folder = privateRuntimeFolder();
  if (!folder) return nullptr;
  const std::filesystem::path path = *folder / safePathComponent(name);

  std::optional<Descriptor> file = tryToJoin(path, initial);
  for (int waited = 0; file && !*file && waited < kMostMillisecondsToJoin; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    file = tryToJoin(path, initial);
  }
  if (!file || !*file) return nullptr;

  const size_t size = statusOf(*file).st_size;
  const int access = initial ? PROT_READ | PROT_WRITE : PROT_READ;
  void* address = ::mmap(nullptr, size, access, MAP_SHARED, file->get(), 0);
  if (address == MAP_FAILED) return nullptr;
  std::unique_ptr<SharedMemory> memory(new SharedMemory(path, std::move(*file)));
  memory->bytes_ = {static_cast<char*>(address), size};
  return memory;
}

SharedMemory::~SharedMemory() {
  ::munmap(bytes_.data(), bytes_.size());
  // Letting go first, or two that leave together would each take the other for a user.
  lock(file_, F_UNLCK);
  if (lock(file_, F_WRLCK) && statusOf(file_).st_nlink > 0) ::unlink(path_.c_str());
}

}  // namespace gsk::os
