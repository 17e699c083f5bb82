#pragma once

#include <string>

#include "common/base/external_link.h"
#include "platform/browser/browser_control.h"

namespace gsk::browser {

/** A browser for older pages, which call the program through `window.external`. It opens their new
 *  windows in the player's browser. */
class CWebBrowserUIEx : public CefControlBase {
  Q_OBJECT

 public:
  /** Pages whose address begins with `payPage` have no scroll bars. */
  explicit CWebBrowserUIEx(std::string payPage, QWidget* parent = nullptr);

  /** Tells this control's documentCompleted from another's. */
  void SetWebID(int id) { webId_ = id; }
  /** Calls a global function of the page with one text. */
  void CallJSFunction(const std::string& name, const std::string& argument);

 signals:
  void documentCompleted(int webId);
  /** Not for an empty title or "about:blank". */
  void titleShown(const std::string& title);

 protected:
  void onMessage(const PageMessage& message) override;

 private:
  int webId_ = 0;
  LinkBurst popups_;
};

}  // namespace gsk::browser
