#pragma once

#include <mutex>
#include <string>

#include "webview/core/control/page_window_slot.h"
#include "webview/core/game_callbacks.h"

namespace gsk::glasswing {

class Delegate;

/** What the game can ask of the bulletin window. Any thread. */
class BulletinControl {
 public:
  BulletinControl(Delegate& delegate, const ConfigController& config, GameCallbacks& callbacks);

  void OpenBulletin(const std::string& type, GlasswingStringCallback onResult);
  void CloseBulletin();
  void PreloadBulletin();
  void ShowWebToast(int level, const std::string& message);
  void RegisterBulletinEventListener(GlasswingStringCallback listener);

  PageWindowSlot& window() { return window_; }

 private:
  const ConfigController& config_;
  GameCallbacks& callbacks_;
  PageWindowSlot window_;

  std::mutex mutex_;
  /** Of the latest request, also a refused one. */
  std::string currentType_;
};

}  // namespace gsk::glasswing
