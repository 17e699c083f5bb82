#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "bridge/library/process/process_message.h"
#include "bridge/library/process/sdk_thread.h"
#include "bridge/library/process/server/host_command.h"
#include "bridge/library/process/server/host_supervisor.h"
#include "platform/os/channel.h"

namespace gsk::tendril {

/** The library's end of the two channels, in the game and in the host. It writes on a worker, so
 *  that no caller waits, and serves what arrives on a receive thread, one message at a time. */
class ICPServerAssist {
 public:
  static ICPServerAssist& instance();

  ICPServerAssist();

  /** Game side, once: opens the channels, watches the window and starts the first host. */
  void init(const ICPServerConfig& config);
  /** Host side, once: returns when the game has the handshake; false if it cannot listen. */
  bool connectServer(const std::string& senderName, const std::string& receiverName);
  /** Sends nothing more and starts no further host; each call that waits gets the answer of a lost
   *  host, and later replies are dropped. Any thread. */
  void stop();

  bool inHost() const { return inHost_; }

  /** True if the message was handed to the send worker, false if it was held for the next host or
   *  dropped. Never waits and calls nobody back. Any thread. */
  bool sendMsg(std::string text, bool queueIfUnconnected);

  /** Routes one message on the calling thread. Whatever is wrong with it drops it alone. */
  void dispatchMsg(std::string_view text);

 private:
  /** Names the sender and opens the receiver, which the receive thread then owns. */
  std::optional<os::ChannelReceiver> openChannels(const std::string& senderName,
                                                  const std::string& receiverName,
                                                  const os::PeerCheck& admits);
  /** False if the receive thread could not start. */
  bool startReceiving(os::ChannelReceiver receiver);
  void recvMsg(os::ChannelReceiver& receiver);
  void onAckEvent(const ProcessMessage& message);
  void onHostExit();
  void awaitLastMessages();

  // With queueMutex_ held.
  void becomeConnected();
  void postSend(std::string text);

  ICPServerConfig config_;
  ChannelIds ids_;
  std::atomic<bool> inHost_ = false;
  HostSupervisor supervisor_;

  N7SDKThread sendWorker_;
  /** Nameless, and so sending nothing, until the channels open. */
  os::ChannelSender senderChannel_{""};

  std::mutex queueMutex_;
  bool connected_ = false;
  bool stopped_ = false;
  std::deque<std::string> pendingMessages_;
  std::atomic<int> hostsLost_ = 0;

  // The start worker asks the receive thread to catch up with what a lost host still sent.
  os::Wakeup catchUp_;
  std::mutex catchUpMutex_;
  std::condition_variable caughtUp_;
  bool catchingUp_ = false;
};

}  // namespace gsk::tendril
