#pragma once

#include "common/qt/account/account_web_window.h"
#include "common/qt/gamepad/gamepad_source.h"
#include "coreui/webview/shade.h"

namespace gsk::coreui {

class ZkErrorPage;
class ZkWebLoading;

/** The window of the user center and of agreement pages. It is dark at first. */
class QtWebViewInternalWidget final : public AccountWebWindow {
  Q_OBJECT

 public:
  explicit QtWebViewInternalWidget(
      std::chrono::milliseconds loadTimeout = std::chrono::seconds(10));

  void applySkin(Shade shade);
  /** The same for everything under the title bar. */
  void applyContentSkin(Shade shade);

  /** From now on, releasing the B button closes the window. Later calls do nothing. */
  void enableGamepad(std::unique_ptr<GamepadSource> gamepads = systemGamepads());

 private:
  void onAdjustUi();
  void styleTitleBar();

  Shade titleShade_ = Shade::Dark;
  ZkWebLoading* const loading_;
  ZkErrorPage* const errorPage_;
  QWidget* const shadow_;
  bool gamepadEnabled_ = false;
};

}  // namespace gsk::coreui
