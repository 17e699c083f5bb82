#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include <QObject>
#include <QTimer>

#include "common/base/clock.h"

namespace gsk::zksdk {

struct ServerTime;

/** The daily play window of a minor, in whole hours at UTC+8; an end of 24 is midnight. */
struct PlayWindow {
  int startHour = 20;
  int endHour = 21;

  /** Whether the moment (milliseconds since 1970) lies inside; both ends count as inside. */
  bool contains(int64_t epochMilliseconds) const;
};

/** Checks, while a minor is logged in and playing, that the server's clock lies inside the play
 *  window; outside it the player is told and logged out, once until the notice may show again.
 *  Plugin thread, but for CanShow. */
class AntiAddiction : public QObject {
  Q_OBJECT

 public:
  struct Options {
    std::chrono::milliseconds cycle = std::chrono::seconds(5);
    /** How old the server time may grow before it is asked again. */
    std::chrono::milliseconds serverTimeAge = std::chrono::minutes(10);
  };

  /** Made on first use, on the plugin thread. */
  static AntiAddiction& instance();
  explicit AntiAddiction(Options options);

  /** Begins paused: nothing is checked until Resume. */
  void Start();
  void Pause();
  void Resume();
  void Stop();
  /** Whether the notice and the logout may come now. Any thread. */
  void CanShow(bool canShow) { canShow_ = canShow; }
  /** The start has brought a server time: the clock runs from it. */
  void initServerTime();

  bool running() const { return state_ != State::NotRunning; }

 signals:
  /** Outside the window: the player is to be logged out. */
  void antiAddictionLogout();

 private:
  enum class State { NotRunning, Paused, Checking };

  void onCycle();
  /** A cycle begins: its check comes one cycle from now, or when checking resumes after that. */
  void beginCycle();
  std::chrono::milliseconds untilCycleEnds() const;
  void checkPlayTime();
  void ShowAntiAddictionNotification();
  void OnKickout();
  void GetTimeFromServer();
  void OnGetTimeFromServer(const ServerTime& time);
  void reportOnlineState(bool playing);
  /** False while no server time is known, so no moment can be judged. */
  bool serverNow(int64_t& epochMilliseconds) const;

  const Options options_;
  State state_ = State::NotRunning;
  std::atomic<bool> canShow_ = true;
  QTimer cycle_;
  Stopwatch cycleClock_;
  Stopwatch serverClock_;
  bool serverClockStarted_ = false;
  bool connected_ = false;
  /** Counts the stops, so that a notice outliving its player's session logs nobody out. */
  int session_ = 0;
};

}  // namespace gsk::zksdk
