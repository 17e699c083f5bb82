#include "tests/support/temp_folder.h"

#include "common/base/crypto.h"

namespace gsk::test {
namespace fs = std::filesystem;

TempFolder::TempFolder() : path_(fs::temp_directory_path() / ("gsk-test-" + crypto::randomUuid())) {
  fs::create_directory(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace gsk::test
