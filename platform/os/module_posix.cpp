#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>

#include <mutex>
#include <vector>

#include "platform/os/descriptor.h"
#include "platform/os/files.h"
#include "platform/os/module.h"

namespace gsk::os {
namespace fs = std::filesystem;
namespace {

fs::path findOwnFile() {
  Dl_info info{};
  link_map* map = nullptr;
  ::dladdr1(reinterpret_cast<void*>(&findOwnFile), &info, reinterpret_cast<void**>(&map),
            RTLD_DL_LINKMAP);
  if (!map || !*map->l_name) return programPath();
  std::error_code ignored;
  return fs::absolute(map->l_name, ignored).lexically_normal();
}

// A library may have been loaded by a relative path: resolve it before the game changes folder.
[[maybe_unused]] const fs::path& resolvedAtLoad = modulePath();

/** Keeps a private copy's file open for the life of the process. The loader knows a library by its
 *  name too, so a later file that took the number would be mistaken for the copy. */
void keepOpen(Descriptor copy) {
  struct Kept {
    std::mutex lock;
    std::vector<Descriptor> files;
  };
  static Kept& kept = *new Kept;
  const std::scoped_lock hold(kept.lock);
  kept.files.push_back(std::move(copy));
}

}  // namespace

const fs::path& modulePath() {
  static const auto& path = *new fs::path(findOwnFile());
  return path;
}

fs::path moduleFolder() {
  return modulePath().parent_path();
}

fs::path programPath() {
  std::error_code ignored;
  return fs::read_symlink("/proc/self/exe", ignored);
}

std::string libraryFileName(std::string_view name) {
  return "lib" + std::string(name) + ".so";
}

std::optional<fs::path> loadedLibraryFolder(std::string_view name) {
  struct Search {
    std::string fileName;
    std::optional<fs::path> folder;
  } search{libraryFileName(name)};

  ::dl_iterate_phdr(
      [](dl_phdr_info* loaded, size_t, void* data) {
        auto& search = *static_cast<Search*>(data);
        const fs::path file = loaded->dlpi_name;
        if (file.filename() == search.fileName) search.folder = file.parent_path();
        return search.folder ? 1 : 0;
      },
      &search);
  return search.folder;
}

Library Library::load(const fs::path& file) {
  Library library;
  // An empty name would open the program itself.
  if (file.empty()) {
    library.error_ = "no file name";
    return library;
  }
  library.handle_ = ::dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
  if (!library.handle_) library.error_ = ::dlerror();
  return library;
}

Library Library::loadSibling(std::string_view name) {
  return load(moduleFolder() / libraryFileName(name));
}

Library Library::loadPrivateInstance(const fs::path& file) {
  // The ordinary instance comes first, so that whoever asks for the name later gets that one.
  Library library = load(file);
  link_map* map = nullptr;
  if (!library || ::dlinfo(library.handle_, RTLD_DI_LINKMAP, static_cast<void*>(&map)) != 0) {
    return library;
  }

  // The loader tells libraries apart by their file, so the copy gets one in memory.
  const auto bytes = readFile(map->l_name);
  Descriptor copy(::memfd_create(file.filename().c_str(), MFD_CLOEXEC));
  if (bytes && copy && copy.writeAll(*bytes)) {
    Library instance = load("/proc/self/fd/" + std::to_string(copy.get()));
    if (instance) keepOpen(std::move(copy));
    return instance;
  }
  library.handle_ = nullptr;
  library.error_ = "cannot copy " + file.string();
  return library;
}

void* Library::findAddress(const char* name) const {
  return handle_ ? ::dlsym(handle_, name) : nullptr;
}

}  // namespace gsk::os
