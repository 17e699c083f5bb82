#include "launcher/core/net/download.h"

#include "launcher/core/net/transfer.h"
#include "platform/os/files.h"

namespace gsk::launcher {
namespace {

constexpr int kFirstErrorStatus = 400;

}  // namespace

int HttpDownloadFile(const std::string& url, const std::filesystem::path& file,
                     std::stop_token stop) {
  std::error_code ignored;
  if (!std::filesystem::is_directory(file.parent_path(), ignored)) return kCannotCreateFile;

  const HttpResponse response = Transfer({.url = url,
                                          .headers = {"User-Agent: Tavgame/1.0.0 (Windows; PC)"},
                                          .timeout = std::chrono::seconds(30),
                                          .mostRedirects = 5,
                                          .stop = std::move(stop)});
  if (response.status >= kFirstErrorStatus) return response.status;
  if (response.error != 0) return response.error;
  return os::replaceFile(file, response.body) ? 0 : kCannotCreateFile;
}

}  // namespace gsk::launcher
