#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/descriptor.h"
#include "platform/os/process.h"

// A named one-way channel between two processes of one user. It carries whole messages of up to
// kLongestMessage bytes, in order. Either end outlives the other and goes on with its successor.
// One thread per end.
namespace gsk::os {

/** Far above the longest call of the kit. A peer must not make a receiver hold without end, nor
 *  many peers together: a receiver holds no more than this for the messages it has begun to take
 *  and not yet returned, from all its peers. */
inline constexpr size_t kLongestMessage = 16 * 1024 * 1024;

/** Decides whether a process of this user may be the other end. Null admits them all. */
using PeerCheck = std::function<bool(ProcessId)>;

/** Told of a peer whose connection was dropped because its message grew past `room`: what
 *  kLongestMessage left beside the other peers' unfinished messages when it began. */
using OversizeReport = std::function<void(ProcessId, size_t room)>;

class ChannelSender {
 public:
  static constexpr std::chrono::milliseconds kSendLimit{100};

  explicit ChannelSender(std::string name, PeerCheck admits = {})
      : name_(std::move(name)), admits_(std::move(admits)) {}

  /** False at once without a receiver or for a message longer than kLongestMessage, and when the
   *  receiver takes nothing for `limit`. Nothing of a message that failed is delivered. */
  bool send(std::string_view message, std::chrono::milliseconds limit = kSendLimit);

 private:
  enum class Outcome { Sent, TimedOut, Broken };

  bool connect();
  Outcome write(std::string_view message, std::chrono::milliseconds limit) const;

  std::string name_;
  PeerCheck admits_;
  Descriptor connection_;
};

class ChannelReceiver {
 public:
  /** None if the name is empty or in use. */
  static std::optional<ChannelReceiver> open(const std::string& name, PeerCheck admits = {},
                                             OversizeReport onOversize = {});

  /** Waits for the next message. Returns none once `stop` is raised and every message that was sent
   *  before has been returned. */
  std::optional<std::string> receive(const Wakeup& stop);

 private:
  struct Connection {
    Descriptor socket;
    ProcessId peer;
    std::string message;
    /** What is set aside for the unfinished message; 0 while there is none. */
    size_t room = 0;
  };

  ChannelReceiver(Descriptor listener, PeerCheck admits, OversizeReport onOversize);
  void accept();
  std::optional<std::string> readPacket(size_t connection);
  void setRoomAside(Connection& connection);
  void release(Connection& connection);
  void drop(size_t connection);

  Descriptor listener_;
  PeerCheck admits_;
  OversizeReport onOversize_;
  std::vector<Connection> connections_;
  /** The sum of the connections' rooms. */
  size_t roomSetAside_ = 0;
  std::vector<char> packet_;
};

}  // namespace gsk::os
