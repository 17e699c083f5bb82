#pragma once

#include <filesystem>

// Both read any image format and replace `target` whole, or leave it alone. Any thread.
namespace gsk::launcher {

/** Keeps the ellipse that fills the image and makes the corners transparent. */
bool MakeRoundImage(const std::filesystem::path& source, const std::filesystem::path& target);

bool ResizeImageToPng(const std::filesystem::path& source, const std::filesystem::path& target,
                      int width, int height);

}  // namespace gsk::launcher
