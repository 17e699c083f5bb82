#pragma once

#include <fcntl.h>

#include <string>

#include "platform/os/descriptor.h"

namespace gsk::sandbox {

/** Opens a file that any thread of any process may add whole lines to, one write each. */
inline os::Descriptor openForAppending(const char* file) {
  if (!file) return {};
  return os::Descriptor(::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
}

/** Nothing happens without a file. */
inline bool appendLine(const char* file, const std::string& line) {
  return openForAppending(file).writeAll(line + "\n");
}

}  // namespace gsk::sandbox
