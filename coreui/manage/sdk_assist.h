#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace gsk::coreui {

class SdkImpl;

/** Starts the library and carries the game's calls to the plugin thread. Any thread. */
class SdkAssist {
 public:
  static SdkAssist& instance();

  /** Returns what the overlay answered to the start, then 0 while that start stands, and -1 at
   *  every call once it has failed, at the call or later. A start that failed at the call is
   *  tried again by the next call, unless the overlay has failed for good. */
  int initLibrary(void* gameWindow);
  void setLanguage(std::string code);

  /** Runs the task on the plugin thread. Before initLibrary it is dropped. Where the start fails
   *  before it runs, `refuse` runs in its place, on the game thread. */
  void post(std::function<void(SdkImpl&)> task, std::function<void()> refuse = {});

 private:
  static void initlog();
  static void onUIThreadStartCallback();
  static void onUiExitCallback();
  static void onStatusCallback(int status);
  static void onWindowResizeCallback(int oldWidth, int oldHeight, int width, int height);

  void initOnUiThread();

  std::mutex initMutex_;
  bool logOpened_ = false;
  /** Set once a start has been accepted. */
  std::atomic<bool> initDone_ = false;
  /** Set where the overlay's start failed after it was accepted. */
  std::atomic<bool> failed_ = false;
  /** Made and used on the plugin thread, and never destroyed. */
  SdkImpl* sdk_ = nullptr;
};

}  // namespace gsk::coreui
