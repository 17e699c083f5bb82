#pragma once

#include <atomic>
#include <functional>
#include <string>

namespace gsk::coreui {

class SdkImpl;

/** Starts the library and carries the game's calls to the plugin thread. Any thread. */
class SdkAssist {
 public:
  static SdkAssist& instance();

  /** Returns what the overlay answered, or 0 on every call but the first. */
  int initLibrary(void* gameWindow);
  void setLanguage(std::string code);

  /** Runs the task on the plugin thread. Before initLibrary it is dropped. */
  void post(std::function<void(SdkImpl&)> task);

 private:
  static void initlog();
  static void onUIThreadStartCallback();
  static void onUiExitCallback();
  static void onStatusCallback(int status);
  static void onWindowResizeCallback(int oldWidth, int oldHeight, int width, int height);

  void initOnUiThread();

  std::atomic<bool> initDone_ = false;
  /** Made and used on the plugin thread, and never destroyed. */
  SdkImpl* sdk_ = nullptr;
};

}  // namespace gsk::coreui
