#pragma once

#include <filesystem>
#include <string>

namespace gsk::launcher {

struct QrBitmapFile {
  /** Empty if it was not written. */
  std::filesystem::path path;
  std::string error;
};

/** Writes the text's QR code as a new 24-bit bitmap file in the folder, five pixels to a module and
 *  without a margin. Any thread. */
QrBitmapFile WriteQrBitmap(const std::string& text, const std::filesystem::path& folder);

}  // namespace gsk::launcher
