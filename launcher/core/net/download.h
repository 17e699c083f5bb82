#pragma once

#include <filesystem>
#include <stop_token>
#include <string>

namespace gsk::launcher {

inline constexpr int kCannotCreateFile = -1;

/** Fetches a small file, such as an icon, on the calling thread. Returns 0, an HTTP status of 400
 *  or more, libcurl's code or kCannotCreateFile. The file appears whole, and only on success. */
int HttpDownloadFile(const std::string& url, const std::filesystem::path& file,
                     std::stop_token stop = {});

}  // namespace gsk::launcher
