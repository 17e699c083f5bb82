#pragma once

#include <string>

#include "launcher/app/main_dlg.h"
#include "platform/os/named_lock.h"
#include "platform/skin/dialog.h"

namespace gsk::launcher {

/** Where the windows that a request opens differ in their course. */
struct RequestWindowKind {
  /** Asks the game to show its mouse pointer, if its init message wants that. */
  struct Notice {
    NodeType node;
    MsgID id;
    const char* details;
  };

  /** What is written about a request that finds its window open. */
  struct Duplicate {
    /** Of the line log; null for none. */
    const char* logKey;
    const char* logValue;
    /** Of the file log. */
    const char* text;
    const char* function;
  };

  const char* guardPrefix;
  const char* classPrefix;
  const char* title;
  Notice notice;
  Duplicate duplicate;
  /** Whether the game's request to close all windows finishes it. */
  bool closesWithAll = true;
  /** See skin::ModalRun. */
  bool insists = true;
  bool takesFocus = true;
  /** Whether a request that finds it open ends there, having brought it forward; false for a
   *  window that is only one step on a request's way. */
  bool endsRequestWhenOpen = true;
};

/** The course of a request that opens a window, of which each run of a game has one per kind:
 *
 *      RequestWindow window(main, kKind);
 *      if (!window) return;
 *      CSomeDlg dialog(request);
 *      window.run(dialog, request.window);
 *      main.SendToSdk(node, id, dialog.GetResult());
 */
class RequestWindow {
 public:
  /** Takes the kind's guard. If the window is open, in this launcher or another of the same game,
   *  it is brought forward and the duplicate is logged; such a request gets no reply, and the
   *  game's end is told so. */
  RequestWindow(CMainDlg& main, const RequestWindowKind& kind);

  explicit operator bool() const { return static_cast<bool>(guard_); }
  /** Tells a duplicate from a guard that could not be had at all. */
  bool isDuplicate() const { return guard_.state() == os::NamedLock::State::Taken; }

  /** Sends the notice, or `notice` in its place, and runs the dialog until it finishes. False if
   *  the game closed the windows meanwhile, or the launcher is ending: the request is then over,
   *  and opens no further window. */
  bool run(skin::Dialog& dialog, skin::WindowId owner, const std::string& notice = "");

 private:
  std::string instanceName(const char* prefix) const;
  void refuseDuplicate() const;

  CMainDlg& main_;
  const RequestWindowKind kind_;
  os::NamedLock guard_;
};

}  // namespace gsk::launcher
