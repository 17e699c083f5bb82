#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace gsk::launcher {

/** An account at the object store that takes crash dumps. */
struct CAliOssClientImpl {
  std::string endpoint;
  std::string bucket;
  std::string keyId;
  std::string secret;

  /** Uploads on the calling thread and prints the outcome. */
  bool PutObject(const std::filesystem::path& file, const std::string& key) const;
};

/** None unless the settings name the whole account. */
std::optional<CAliOssClientImpl> CreateDumpUploader();

}  // namespace gsk::launcher
