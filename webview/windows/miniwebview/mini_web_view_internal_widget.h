#pragma once

#include <chrono>
#include <memory>

#include "common/base/external_link.h"
#include "webview/windows/miniwebview/function_config.h"
#include "webview/windows/miniwebview/title_bar_window.h"

namespace gsk::glasswing {

class Delegate;
class MiniWebPage;

/** The mini web view, which is also the customer-service window. It answers to the mouse, the
 *  keyboard and gamepads. Plugin thread. */
class MiniWebViewInternalWidget final : public TitleBarWindow {
  Q_OBJECT

 public:
  enum class OpenMode { MiniView, CustomerService };

  MiniWebViewInternalWidget(Delegate& controller, OpenMode mode,
                            std::shared_ptr<const FunctionConfig> switches,
                            std::chrono::milliseconds loadTimeout = std::chrono::seconds(10));

  /** Loads the address and enters the overlay; with an empty one it closes. */
  void loadUrl(const QString& url);

 protected:
  void reportClosed(const std::string& json, Ending ending) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void connectPage(MiniWebPage* page);
  void connectInput();
  void HandleInitController();

  void onGetIMParams(const std::string& callback);
  void onUploadLog(const std::string& credentials, const std::string& callback);
  void onKeyPressed(const QKeyEvent* event);
  void onGamepadButtonChanged(bool pressed, GamepadButton button, GamepadFamily family);
  void leaveGamepadLook();

  void perform(TitleBar::Action action);
  void logNavigation(const char* event, Json properties);

  Delegate& controller_;
  const OpenMode mode_;
  QString entryUrl_;
  LinkBurst outsideLinks_;
};

}  // namespace gsk::glasswing
