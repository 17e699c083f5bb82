#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gsk::os {

/** The file of the library or program that this code is linked into. */
const std::filesystem::path& modulePath();
std::filesystem::path moduleFolder();

/** The file of the running program. */
std::filesystem::path programPath();

/** The file name of the library called `name`: "Tendril" gives "libTendril.so". */
std::string libraryFileName(std::string_view name);

/** The folder of the library called `name` if the process has loaded it. Never loads it. */
std::optional<std::filesystem::path> loadedLibraryFolder(std::string_view name);

/** A shared library whose symbols stay private to its user. It is never unloaded, so a copy of
 *  this object and the functions it finds are valid for the life of the process. */
class Library {
 public:
  Library() = default;

  static Library load(const std::filesystem::path& file);
  /** Loads the library called `name` from moduleFolder(). */
  static Library loadSibling(std::string_view name);
  /** Loads a second instance of a library, which shares no global variable with the one that the
   *  rest of the process uses. Each call makes another. */
  static Library loadPrivateInstance(const std::filesystem::path& file);

  explicit operator bool() const { return handle_ != nullptr; }
  /** Why loading failed. */
  const std::string& error() const { return error_; }

  /** The function of that name; null when it or the library is missing. */
  template <class Function>
  Function* find(const char* name) const {
    return reinterpret_cast<Function*>(findAddress(name));
  }

 private:
  void* findAddress(const char* name) const;

  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace gsk::os

/** Finds a function that a header declares, with the type it has there. */
#define GSK_ENTRY(library, name) (library).find<decltype(::name)>(#name)
