#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "common/base/tick_queue.h"
#include "launcher/ipc/wire.h"
#include "platform/os/datagram_socket.h"

namespace gsk::ipc {

/** The name of the mailbox at an address. */
std::string MailboxName(uint32_t address);

/** A node's mailbox, and the thread that serves its records, timers and tasks. */
class CMessageWndReceiver {
 public:
  enum class Timer { Heartbeat, WatchCheck, GroupStamp, DeadNodes };
  using OnRecord = std::function<void(const Record& record, os::ProcessId sender)>;

  /** Takes a free address. Null without a scramble key or a place for the mailbox. */
  static std::unique_ptr<CMessageWndReceiver> open(OnRecord onRecord);
  ~CMessageWndReceiver() { pause(); }

  uint32_t address() const { return address_; }

  /** Starts the thread; false if it cannot start. Until then, and after pause, records wait in
   *  the mailbox. */
  bool run();
  void pause();

  /** Any thread. A record that a full mailbox did not take in time counts as sent. */
  bool SendScrambled(const Record& record, uint32_t address) const;

  /** Runs the task on the receiver's thread. Any thread. */
  void post(std::function<void()> task);

  // On the receiver's thread, or while it is paused. A timer that is running is left as it is.
  void startTimer(Timer timer, std::chrono::milliseconds interval, std::function<void()> tick);
  void stopTimer(Timer timer) { timers_.erase(timer); }

 private:
  using Clock = std::chrono::steady_clock;

  struct RunningTimer {
    std::chrono::milliseconds interval;
    Clock::time_point due;
    std::function<void()> tick;
  };

  CMessageWndReceiver() = default;

  void serveOnce();
  void receive();
  os::Timeout tickNextTimer();

  std::string key_;
  uint32_t address_ = 0;
  std::unique_ptr<os::DatagramSocket> socket_;
  OnRecord onRecord_;
  std::map<Timer, RunningTimer> timers_;
  TickQueue tasks_;
  os::Wakeup wakeup_;
  std::jthread thread_;
};

}  // namespace gsk::ipc
