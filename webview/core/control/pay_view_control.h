#pragma once

#include <mutex>
#include <set>
#include <string>

#include <QPointer>

#include "gsk/callbacks.h"
#include "webview/windows/miniwebview/pay_web_view_internal_widget.h"

namespace gsk::glasswing {

class GameCallbacks;

/** The game's pay view, the second one that its page may open over it, and the block patterns. */
class PayViewControl {
 public:
  PayViewControl(Delegate& delegate, GameCallbacks& callbacks)
      : delegate_(delegate), callbacks_(callbacks) {}

  // Any thread.

  void PvWebView_LoadFromNative(const std::string& url, const std::string& style,
                                const std::string& functions, GlasswingStringCallback onResult);
  void PvWebView_SetHtmlFromNative(const std::string& html, const std::string& style,
                                   const std::string& functions, GlasswingStringCallback onResult);
  // A view keeps the patterns that there were when it was asked for.
  void PvWebView_BLockUrl(const std::string& pattern);
  void PvWebView_UnBLockUrl(const std::string& pattern);

  // Plugin thread.

  /** Shows the address in the second view, in place of the first. */
  void openSecond(const QUrl& url);
  void closeSecond();
  // The view has closed.
  void releaseFirst();
  void releaseSecond();
  /** Closes and deletes both views at once. */
  void destroy();

 private:
  using View = PayWebViewInternalWidget;

  void openFirst(void (View::*load)(const QString&), const std::string& text,
                 const std::string& style, const std::string& functions,
                 GlasswingStringCallback onResult);

  Delegate& delegate_;
  GameCallbacks& callbacks_;

  std::mutex patternsMutex_;
  std::set<std::string> patterns_;

  // Plugin thread.
  QPointer<View> first_;
  QPointer<View> second_;
};

}  // namespace gsk::glasswing
