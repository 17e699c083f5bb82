#pragma once

#include <string>

#include <QPointer>

#include "gsk/callbacks.h"
#include "webview/windows/miniwebview/mini_web_view_internal_widget.h"

namespace gsk::glasswing {

class ConfigController;
class GameCallbacks;

/** The one mini view, whoever opens it, and the game's other dealings with customer service. */
class MiniViewControl {
 public:
  MiniViewControl(Delegate& delegate, ConfigController& config, GameCallbacks& callbacks)
      : delegate_(delegate), config_(config), callbacks_(callbacks) {}

  // Any thread.

  void MiniWebViewLoad(const std::string& url, const std::string& style,
                       GlasswingStringCallback onResult);
  void MiniWebViewClose();
  void OpenCustomerService(const std::string& roleInformation);
  void RegisterCustomerServiceCallback(GlasswingIntCallback onEvent);
  void RequestCustomerServiceUnreadMessageCount(const std::string& roleId,
                                                GlasswingIntCallback onCount);

  // Plugin thread.

  /** Opens a page's link in place of its window, which comes back afterwards if it is still open.
   */
  void openForPage(const QUrl& url, QWidget* opener);
  /** The view has closed. */
  void release();
  /** Closes and deletes the view at once. */
  void destroy();
  void AdjustUi();

 private:
  using OpenMode = MiniWebViewInternalWidget::OpenMode;

  bool isTaken() const;
  void refuse();
  void open(OpenMode mode, const QString& url);
  void onUnreadReply(const std::string& text);

  Delegate& delegate_;
  ConfigController& config_;
  GameCallbacks& callbacks_;

  // Plugin thread.
  QPointer<MiniWebViewInternalWidget> view_;
  QPointer<QWidget> opener_;
  int unreadCount_ = 0;
};

}  // namespace gsk::glasswing
