#include "bridge/library/process/server/server_assist.h"

#include <nlohmann/json.hpp>

#include <thread>

#include "bridge/host_switches.h"
#include "bridge/library/process/server/exit_gate.h"
#include "bridge/library/process/server/routing.h"
#include "bridge/library/process/server/window_forwarding.h"
#include "common/base/guarded.h"
#include "common/base/immortal.h"
#include "platform/os/thread.h"

namespace gsk::tendril {
namespace {

using namespace std::chrono_literals;

constexpr auto kHandshakeInterval = 50ms;
// A game callback that keeps the receive thread must not keep the next host away as well.
constexpr auto kLongestCatchUp = 5s;

}  // namespace

ICPServerAssist& ICPServerAssist::instance() {
  static Immortal<ICPServerAssist> assist;
  return *assist;
}

ICPServerAssist::ICPServerAssist()
    : supervisor_({.command = [this] { return hostCommand(config_, ids_); },
                   .onExit = [this] { onHostExit(); },
                   .onRestart = replaySettings}) {}

void ICPServerAssist::init(const ICPServerConfig& config) {
  config_ = config;
  ids_ = ChannelIds::create();
  const auto admitsHost = [this](os::ProcessId peer) {
    const bool admitted = supervisor_.isHost(peer);
    if (!admitted) LOG_WARN("process {} is not the host: refused on the channel", peer);
    return admitted;
  };
  auto receiver =
      openChannels(ids_.sendId + kChannelSuffix, ids_.receiveId + kChannelSuffix, admitsHost);
  if (!receiver) return stop();
  closeGateAtExit();
  watchGameWindow(config.gameHandle);
  // Without any of them the bridge cannot work; stopped, it fails every call at once.
  if (!sendWorker_.start() || !startReceiving(std::move(*receiver)) || !supervisor_.start()) {
    LOG_ERROR("cannot start the bridge's threads: it stops");
    stop();
  }
}

bool ICPServerAssist::connectServer(const std::string& senderName,
                                    const std::string& receiverName) {
  inHost_ = true;
  // The game started this host; no other process of the user may call into it or hear from it.
  const auto admitsGame = [game = os::parentProcessId()](os::ProcessId peer) {
    const bool admitted = peer == game;
    if (!admitted) LOG_WARN("process {} is not the game: refused on the channel", peer);
    return admitted;
  };
  auto receiver = openChannels(senderName, receiverName, admitsGame);
  if (!receiver) return false;
  {
    const std::lock_guard lock(queueMutex_);
    becomeConnected();
  }
  while (!senderChannel_.send(handshakeMessage())) std::this_thread::sleep_for(kHandshakeInterval);
  // Only now, so that the handshake is the first message.
  return sendWorker_.start() && startReceiving(std::move(*receiver));
}

void ICPServerAssist::stop() {
  supervisor_.stop();
  sendWorker_.stop();
  {
    const std::lock_guard lock(queueMutex_);
    if (std::exchange(stopped_, true)) return;
  }
  // No call reaches a host from now on, so none that waits would hear of its window again.
  unlessExiting([] { answerPendingCalls(Abandon::Stopped); });
}

std::optional<os::ChannelReceiver> ICPServerAssist::openChannels(const std::string& senderName,
                                                                 const std::string& receiverName,
                                                                 const os::PeerCheck& admits) {
  senderChannel_ = os::ChannelSender(senderName, admits);
  const auto onOversize = [](os::ProcessId peer, size_t room) {
    LOG_WARN("process {} sent a message of more than {} bytes: its connection is dropped", peer,
             room);
  };
  auto receiver = os::ChannelReceiver::open(receiverName, admits, onOversize);
  if (!receiver) LOG_ERROR("cannot open the channel \"{}\"", receiverName);
  return receiver;
}

bool ICPServerAssist::sendMsg(std::string text, bool queueIfUnconnected) {
  const std::lock_guard lock(queueMutex_);
  if (stopped_) return false;
  if (connected_) {
    postSend(std::move(text));
  } else if (queueIfUnconnected) {
    pendingMessages_.push_back(std::move(text));
  }
  return connected_;
}

void ICPServerAssist::becomeConnected() {
  for (std::string& text : pendingMessages_) postSend(std::move(text));
  pendingMessages_.clear();
  connected_ = true;
}

void ICPServerAssist::postSend(std::string text) {
  sendWorker_.post([this, text = std::move(text), lostBefore = hostsLost_.load()] {
    // A call to a lost host has had its answer; the next host must not carry it out.
    if (lostBefore != hostsLost_ || !senderChannel_.send(text)) LOG_INFO("sendMsg fail:{}", text);
  });
}

bool ICPServerAssist::startReceiving(os::ChannelReceiver receiver) {
  const os::StartedThread started =
      os::startDetachedThread("gsk receiver", [this, receiver = std::move(receiver)]() mutable {
        for (;;) guarded([&] { recvMsg(receiver); });
      });
  if (!started) LOG_ERROR("cannot start the receive thread: {}", started.refusal);
  return static_cast<bool>(started);
}

void ICPServerAssist::recvMsg(os::ChannelReceiver& receiver) {
  if (const auto text = receiver.receive(catchUp_)) {
    return unlessExiting([&] { dispatchMsg(*text); });
  }
  const std::lock_guard lock(catchUpMutex_);
  catchUp_.clear();
  catchingUp_ = false;
  caughtUp_.notify_one();
}

void ICPServerAssist::dispatchMsg(std::string_view text) {
  const std::optional<Json> parsed = parseJsonObject(text);
  if (!parsed) return;
  const ProcessMessage message(*parsed);
  try {
    switch (message.type()) {
      case ProcessMessageType::Window:
        return postWindowMsg(message);
      case ProcessMessageType::Call:
        return routeCall(message);
      case ProcessMessageType::Handshake:
        LOG_INFO("process_ack");
        return onAckEvent(message);
      case ProcessMessageType::Reply:
        return routeReply(message);
    }
  } catch (const std::exception& error) {
    LOG_ERROR("dropped a message of module {}, function {}: {}", static_cast<int>(message.module()),
              message.function(), error.what());
  }
}

void ICPServerAssist::onAckEvent(const ProcessMessage& message) {
  if (message.integer("ackevent", -1) != 0) return;
  const std::lock_guard lock(queueMutex_);
  // The handshake of a host that has died since must not release the held calls.
  if (supervisor_.processRunning()) becomeConnected();
}

void ICPServerAssist::onHostExit() {
  {
    const std::lock_guard lock(queueMutex_);
    connected_ = false;
    ++hostsLost_;
  }
  LOG_INFO(" client process exit ");
  awaitLastMessages();
  unlessExiting([] { answerPendingCalls(Abandon::HostLost); });
}

// A result that the host sent with its last breath is the call's answer, not the loss of the host.
void ICPServerAssist::awaitLastMessages() {
  std::unique_lock lock(catchUpMutex_);
  catchingUp_ = true;
  catchUp_.raise();
  caughtUp_.wait_for(lock, kLongestCatchUp, [this] { return !catchingUp_; });
}

}  // namespace gsk::tendril
