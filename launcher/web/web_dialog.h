#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "common/base/clock.h"
#include "common/base/external_link.h"
#include "platform/browser/browser_control.h"
#include "platform/skin/dialog.h"

namespace gsk::launcher {

class CTransparentDlg;

/** Where the dialogs that show a page differ in their frame. */
struct WebDialogKind {
  enum class Strip { None, Close, CloseAndRefresh };

  const char* skinFile;
  /** The control of the skin that takes the browser. */
  const char* container;
  const char* browserName;
  Strip strip = Strip::None;
  /** Whether the page may call "SetWindowSize". */
  bool resizable = true;
};

/** A dialog around one page. The tab layout "tabdlg" shows the loading page until the first load
 *  ends. "closeWindow", "hideClose" and "SetWindowSize" are served unless a subclass says
 *  otherwise. */
class WebDialog : public skin::Dialog {
  Q_OBJECT

 protected:
  enum class Tab { Loading, Browser, Other };

  explicit WebDialog(const WebDialogKind& kind);

  /** Before the dialog has appeared it only notes the address, so that the player sees the
   *  loading page while the engine starts. With an empty address the loading page stays. */
  void loadPage(const std::string& address);
  /** Shows the loading page and reloads. */
  void refreshPage();
  void showTab(Tab tab);
  void showStrip(bool shown);
  /** Made on first use, which is also what starts the engine. */
  browser::CefNativeControl& browser();

  /** Serves a page function, replacing the frame's handler for it. Calls are dropped once the
   *  dialog has finished, and those that report a payment, a login or a closed account are taken
   *  only from the pages host and the trusted origins. */
  void onPageCall(const std::string& name, std::function<void(const std::string& argument)> serve);
  /** Reports the line log "<key>:<milliseconds>" for the first load end. */
  void logFirstLoadAs(std::string key) { firstLoadKey_ = std::move(key); }

  /** A frame has finished loading. Shows the browser. */
  virtual void OnPageLoaded(browser::LoadEnd load);
  /** The main frame got no document. The dialog stays as it is. */
  virtual void OnLoadFailed() {}
  /** The page asked for a new window. Opens a web address in the player's browser. */
  virtual void OnPopup(const std::string& address);
  /** The strip's close button. Finishes. */
  virtual void OnStripClose() { finish(); }
  /** The strip's refresh button. */
  virtual void OnStripRefresh() { refreshPage(); }

  void onAppeared() override;

 private:
  void startLoad();
  void dispatch(const browser::PageCallMessage& call);
  void SetWindowSize(const std::string& argument);

  const WebDialogKind kind_;
  browser::CefNativeControl* browser_ = nullptr;
  CTransparentDlg* strip_ = nullptr;
  bool stripDismissed_ = false;
  std::map<std::string, std::function<void(const std::string&)>> pageFunctions_;
  std::string firstLoadKey_;
  std::string address_;
  bool appeared_ = false;
  Stopwatch loadTime_;
  LinkBurst popups_;
};

/** The address of a path, with its query, on the host of the login, pay, health and log-off pages.
 *  Empty if no such host is set. */
std::string pagesAddress(std::string_view pathAndQuery);

}  // namespace gsk::launcher
