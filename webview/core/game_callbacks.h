#pragma once

#include <array>
#include <atomic>
#include <string>

#include "common/base/tick_queue.h"
#include "gsk/callbacks.h"

namespace gsk::glasswing {

class ConfigController;

enum class TextResult {
  BulletinClose,
  BulletinEvent,
  WebPortalClose,
  WebPortalSchemeJump,
  MiniWebView,
  PvWebView,
  PvWebViewBlock,
  Count,
};

enum class NumberResult { UnreadMessageCount, CustomerServiceEvent, Count };

/** The game's callbacks, and the way of each result to the game thread. A result goes to the
 *  callback that is set when it gets there, and no lock is held during the call. Any thread. */
class GameCallbacks {
 public:
  explicit GameCallbacks(const ConfigController& config) : config_(config) {}

  void set(TextResult kind, GlasswingStringCallback callback);
  void set(NumberResult kind, GlasswingIntCallback callback);

  /** Results of the bulletin, the portal and the mini view first wait for the game's tick, unless
   *  it has said that it does not tick. */
  void deliver(TextResult kind, std::string json);
  void deliver(NumberResult kind, int value);

  /** Sends the results that wait for the tick on their way. */
  void TickEvent() { ticks_.run(); }

 private:
  void postToGame(TextResult kind, std::string json);

  const ConfigController& config_;
  TickQueue ticks_;
  std::array<std::atomic<GlasswingStringCallback>, size_t(TextResult::Count)> textCallbacks_{};
  std::array<std::atomic<GlasswingIntCallback>, size_t(NumberResult::Count)> numberCallbacks_{};
};

}  // namespace gsk::glasswing
