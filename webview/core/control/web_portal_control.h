#pragma once

#include <string>

#include "webview/core/control/page_window_slot.h"
#include "webview/core/game_callbacks.h"

namespace gsk::glasswing {

class Delegate;

/** What the game can ask of the portal window. Any thread. */
class WebPortalControl {
 public:
  WebPortalControl(Delegate& delegate, const ConfigController& config, GameCallbacks& callbacks);

  void OpenWebPortal(const std::string& target, const std::string& urlParams,
                     GlasswingStringCallback onResult);
  void CloseWebPortal();
  void PreloadWebPortal();
  void WebPortalShowWebToast(int level, const std::string& message);
  void RegisterSchemeJumpListener(GlasswingStringCallback listener);

  PageWindowSlot& window() { return window_; }

 private:
  const ConfigController& config_;
  GameCallbacks& callbacks_;
  PageWindowSlot window_;
};

}  // namespace gsk::glasswing
