#pragma once

#include <chrono>

#include "common/qt/engine/quiet_page.h"

namespace gsk {

/** The base of a page that createWindow returns for a window that a page opens. It shows nothing
 *  and stands in for the window only until it learns the address meant for that. A page can open
 *  windows that never get one, each of which would hold an engine page, so an opener has only a
 *  few alive at once; one that has learnt nothing within its patience goes, and all go with their
 *  opener. */
class WindowCatcher : public QuietPage {
 public:
  static constexpr int kMaxAlive = 8;
  static constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(10);

  /** Whether the opener may have one more. If not, its window is refused: the page's window.open
   *  still gets a window object, which the engine closes soon after, having no page for it (its
   *  `closed` turns true). From then on, until one of its windows goes, the engine refuses the
   *  opener's new windows itself, as pop-ups that a page may not open, and window.open gives null;
   *  only one that the player's own click opens still comes here. One log line for each run of
   *  refusals. */
  static bool admits(QWebEnginePage* opener);

 protected:
  explicit WindowCatcher(QWebEnginePage* opener, std::chrono::milliseconds patience = kPatience);

  /** Leaves the opener's count at once and goes from the event loop. */
  void finish();
  bool finished() const { return finished_; }

 private:
  bool finished_ = false;
};

}  // namespace gsk
