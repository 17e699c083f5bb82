#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "launcher/ipc/launcher_link.h"
#include "launcher/ipc/sender_check.h"
#include "launcher/wicket/stored_results.h"

namespace gsk::wicket {

/** The game's three nodes and the launcher behind them. Sending happens on a thread of its own, so
 *  that a launcher which is stuck never holds up the game. */
class GameEnd {
 public:
  /** Runs on a node's thread. */
  using OnMessage = std::function<void(ipc::NodeType, ipc::LinkMessage)>;

  GameEnd(std::string initText, OnMessage onMessage);
  /** Tells the launcher to quit. */
  ~GameEnd();

  bool start(const std::string& launchText);
  /** Any thread. */
  void send(ipc::LinkMessage message);

 private:
  struct Addressed {
    ipc::NodeId to;
    ipc::LinkMessage message;
  };

  ipc::CProcNode::Listener listener(ipc::NodeType node);
  void onMessage(ipc::NodeType node, ipc::LinkMessage message, os::ProcessId sender);
  void onRestart(os::ProcessId dead, os::Process heir);

  void serveOnce();
  std::optional<Addressed> nextMessage();
  bool relaunchIfNeeded();

  // With the mutex held.
  bool launch();
  void adopt(os::Process launcher);
  bool linked() { return launcherNode_ != 0 && launcher_ && launcher_->running(); }

  const std::string initText_;
  const OnMessage onMessage_;
  std::optional<ipc::LaunchBlock> block_;

  std::mutex mutex_;
  std::optional<os::Process> launcher_;
  /** 0 until the present launcher has greeted. */
  ipc::NodeId launcherNode_ = 0;
  bool owesInit_ = false;
  bool quitting_ = false;
  std::deque<ipc::LinkMessage> outbox_;
  StoredResults storedResults_;
  /** Each request allows one more start, so a launcher that cannot run is not tried forever. */
  bool mayRelaunch_ = false;

  os::Wakeup wakeup_;
  ipc::CProcNode sdk_;
  ipc::CProcNode antiAddiction_;
  ipc::CProcNode userInfo_;
  /** Trusts the launchers that were started, the only processes that are listened to. One that
   *  has died may still have mail under way. */
  ipc::SenderCheck launchers_;
  std::jthread sender_;
};

}  // namespace gsk::wicket
