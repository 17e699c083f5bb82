#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "platform/os/descriptor.h"

namespace gsk::os {

/** Memory that the user's processes share by name. Its content lasts as long as one of them has it
 *  open, however the others ended. */
class SharedMemory {
 public:
  /** The first opener fills it with `initial`. Null if others use it with another size. */
  static std::unique_ptr<SharedMemory> open(std::string_view name, std::string_view initial);
  /** For reading only. Null unless somebody has it open. */
  static std::unique_ptr<const SharedMemory> openExisting(std::string_view name);

  SharedMemory(const SharedMemory&) = delete;
  ~SharedMemory();

  std::span<char> bytes() { return bytes_; }
  std::string_view view() const { return {bytes_.data(), bytes_.size()}; }

 private:
  SharedMemory(std::filesystem::path path, Descriptor file)
      : path_(std::move(path)), file_(std::move(file)) {}

  static std::unique_ptr<SharedMemory> join(std::string_view name, const std::string_view* initial);

  std::filesystem::path path_;
  Descriptor file_;
  std::span<char> bytes_;
};

}  // namespace gsk::os
