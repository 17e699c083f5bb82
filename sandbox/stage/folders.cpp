#include "sandbox/stage/programs.h"

namespace gsk::sandbox {

std::filesystem::path sourceFolder() {
  return GSK_SOURCE_DIR;
}

std::filesystem::path buildFolder() {
  return GSK_BUILD_DIR;
}

}  // namespace gsk::sandbox
