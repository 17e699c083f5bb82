#pragma once

#include <atomic>

namespace gsk::glasswing {

/** What the windows know of their surroundings. Any thread. */
class SdkEnv {
 public:
  enum class LayoutMode { Compact = 1, Wide = 2 };

  static SdkEnv& instance() {
    static constinit SdkEnv environment;
    return environment;
  }

  /** Takes the game window's new width. True if that changes the layout mode. */
  bool SetWindowInfo(int width) {
    const LayoutMode mode = width <= kWidestCompact ? LayoutMode::Compact : LayoutMode::Wide;
    return layoutMode_.exchange(mode) != mode;
  }

  /** The port of the font server; 0 if it does not run. */
  int GetAssetsPort() const { return assetsPort_; }
  void SetAssetsPort(int port) { assetsPort_ = port; }

 private:
  static constexpr int kWidestCompact = 1920;

  std::atomic<LayoutMode> layoutMode_ = LayoutMode::Wide;
  std::atomic<int> assetsPort_ = 0;
};

}  // namespace gsk::glasswing
