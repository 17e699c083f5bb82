#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sandbox/stage/player.h"

namespace gsk::sandbox {

/** A picture of a part of the screen. */
struct ScreenImage {
  /** The whole screen if `area` is empty. */
  static ScreenImage capture(Rect area = {});

  Colour colourAt(int x, int y) const;
  void savePng(const std::filesystem::path& file) const;

  bool operator==(const ScreenImage&) const = default;

  int width = 0;
  int height = 0;
  /** Blue, green, red and an unused byte for each pixel. */
  std::string pixels;
};

/** A window that the window manager lists and that is on the screen (mapped, and not inside an
 *  unmapped one). */
struct ShownWindow {
  uint64_t id = 0;
  /** The process that says it made the window; 0 if it does not say. */
  os::ProcessId process = 0;
};

std::vector<ShownWindow> shownWindows();

}  // namespace gsk::sandbox
