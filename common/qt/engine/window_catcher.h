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
  /** How long a page of the engine's is kept at least. The engine readies a new page for drawing
   *  on a thread of its own, and a page destroyed while that is under way is destroyed under it:
   *  the engine then writes to memory it has freed. */
  static constexpr std::chrono::milliseconds kSettling = std::chrono::seconds(1);

  /** Whether the opener may have one more. From its last one on, until one of its windows has
   *  learnt its address or run out of patience, the engine refuses the opener's new windows
   *  itself, as pop-ups that a page may not open: the page's window.open gives null. Only a window
   *  that the player's own click opens still comes here, and is refused: window.open then gets a
   *  window object, which the engine closes soon after, having no page for it (its `closed` turns
   *  true). One log line for each run of refusals. */
  static bool admits(QWebEnginePage* opener);

  /** Whether it has left its opener's count. */
  bool finished() const { return finished_; }

 protected:
  explicit WindowCatcher(QWebEnginePage* opener, std::chrono::milliseconds patience = kPatience);

  /** Leaves the opener's count at once, and goes from the event loop once it is kSettling old. */
  void finish();

 private:
  /** Its windows that have learnt no address yet and still have patience. */
  static long aliveOf(const QWebEnginePage* opener);

  bool finished_ = false;
  const std::chrono::steady_clock::time_point made_ = std::chrono::steady_clock::now();
};

}  // namespace gsk
