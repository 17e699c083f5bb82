#pragma once

#include <optional>

namespace gsk::ipc {

/** Why a launcher ended, as its exit status says, where the game's end acts on the reason. */
enum class LauncherExit : int {
  Done = 0,
  /** Any other failure: the next launcher may do better. */
  Failed = 1,
  /** Its display did not answer within the display's bound: the next would wait as long. */
  DisplayUnanswered = 3,
  /** The system refused it a thread. */
  ThreadRefused = 4,
};

/** The reason in an exit status; none for a launcher that something else reaped. A status of its
 *  own that the game's end does not know, or a signal, reads as Failed. */
inline LauncherExit launcherExitOf(std::optional<int> status) {
  if (!status) return LauncherExit::Failed;
  switch (static_cast<LauncherExit>(*status)) {
    case LauncherExit::Done:
    case LauncherExit::DisplayUnanswered:
    case LauncherExit::ThreadRefused:
      return static_cast<LauncherExit>(*status);
    default:
      return LauncherExit::Failed;
  }
}

}  // namespace gsk::ipc
