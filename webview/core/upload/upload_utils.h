#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace gsk::glasswing {

/** Whether the store took the upload, and its reply or what went wrong before there was one. */
using UploadDone = std::function<void(bool ok, const std::string& message)>;

/** A short-lived grant for one form upload to an object store. */
struct UploadPolicy {
  struct UploadPostData {
    std::string OSSAccessKeyId;
    std::string policy;
    std::string Signature;
    std::string key;
  };

  std::string endpoint;
  UploadPostData postData;
};

/** Sends the logs to customer support. Plugin thread. */
class UploadUtils {
 public:
  /** Packs the folder on another thread and uploads it under the grant in this JSON text. `done`
   *  runs once, on the plugin thread, unless the process ends first. */
  static void uploadLogs(const std::string& grant, const std::filesystem::path& folder,
                         UploadDone done);

 private:
  static void uploadFile(const UploadPolicy& grant, const std::filesystem::path& file,
                         UploadDone done);
};

}  // namespace gsk::glasswing
