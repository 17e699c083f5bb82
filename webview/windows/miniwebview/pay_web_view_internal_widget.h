#pragma once

#include <memory>
#include <set>
#include <string>

#include "webview/windows/miniwebview/function_config.h"
#include "webview/windows/miniwebview/title_bar_window.h"

namespace gsk::glasswing {

class Delegate;
class PayCefView;

/** The full-screen pay view. The first is the game's; the second shows the new windows that the
 *  first one's page asks for, and tells the game nothing. Plugin thread. */
class PayWebViewInternalWidget final : public TitleBarWindow {
  Q_OBJECT

 public:
  enum class OpenMode { First, Second };

  PayWebViewInternalWidget(Delegate& controller, OpenMode mode,
                           std::shared_ptr<const FunctionConfig> switches);

  /** The window closes when any of its frames moves to an address that holds one of these. */
  void SetBlockList(std::set<std::string> patterns) { blockPatterns_ = std::move(patterns); }

  // Each loads its text and enters the overlay; with an empty one the window closes.
  void loadUrl(const QString& url);
  void setHtml(const QString& html);

 protected:
  void reportClosed(const std::string& json, Ending ending) override;

 private:
  PayCefView* browser() const;
  void onButtonClicked(TitleBar::Action action);
  void onAddressChanged(const QString& url);
  void onCreateNewBrowser(const QUrl& url);

  Delegate& controller_;
  const OpenMode mode_;
  const std::shared_ptr<const FunctionConfig> switches_;
  std::set<std::string> blockPatterns_;
};

}  // namespace gsk::glasswing
