#pragma once

#include <functional>
#include <string>

#include <QPointer>

#include "webview/core/config/config_controller.h"

namespace gsk::glasswing {

class PageWindow;

/** The place of the one bulletin window, or of the one portal window. */
class PageWindowSlot {
 public:
  struct LogLines {
    const char* openRefused;
    const char* preloadRefused;
    const char* nothingToClose;
    const char* nothingToToastIn;
  };

  PageWindowSlot(LogLines lines, std::function<PageWindow*()> createWindow);

  // Any thread. Each posts its work to the plugin thread.

  /** Takes over a preloading window. With one that is open it calls `refuse`; where the overlay
   *  could not start it calls `fail` instead, on the game thread. */
  void open(std::string key, QUrl url, std::function<void()> refuse, std::function<void()> fail);
  void preload(PreloadList pages);
  void close();
  void showToast(int level, std::string message);

  // Plugin thread.

  /** Null if there is no window, or it is only preloading. */
  PageWindow* opened() const;
  bool shows(const std::string& key) const;
  /** Forgets a window that has closed, and will be deleted. */
  void release();
  /** Closes and deletes the window at once. */
  void destroy();

 private:
  void create(bool preload);

  const LogLines lines_;
  const std::function<PageWindow*()> createWindow_;
  QPointer<PageWindow> window_;
};

}  // namespace gsk::glasswing
