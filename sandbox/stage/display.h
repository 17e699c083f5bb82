#pragma once

#include <optional>

#include "sandbox/stage/stage.h"

namespace gsk::sandbox {

/** A virtual screen with a window manager, named by DISPLAY once it is ready. */
class Stage::Display {
 public:
  Display(const StageOptions& options, const std::filesystem::path& logFile);

 private:
  os::Descriptor log_;
  Companion server_;
  std::optional<Companion> manager_;
  std::optional<Companion> compositor_;
};

}  // namespace gsk::sandbox
