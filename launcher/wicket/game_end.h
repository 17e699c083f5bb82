#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "launcher/ipc/launcher_link.h"
#include "launcher/ipc/sender_check.h"
#include "launcher/wicket/state/open_requests.h"
#include "launcher/wicket/state/stored_results.h"
#include "launcher/wicket/state/unserved_requests.h"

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

  /** Starts the thread that joins the group and then starts the launcher; false only where that
   *  thread cannot start. */
  bool start(const std::string& launchText);
  /** False, and the request dropped, while no launcher could be started to greet (a later one is
   *  tried meanwhile), and for good once the nodes could not join the group. Any thread. */
  bool send(ipc::LinkMessage message);

 private:
  struct Addressed {
    ipc::NodeId to;
    os::ProcessId process;
    ipc::LinkMessage message;
    bool answersGreeting = false;
  };

  ipc::CProcNode::Listener listener(ipc::NodeType node);
  void onMessage(ipc::NodeType node, ipc::LinkMessage message, os::ProcessId sender);
  void onRestart(os::ProcessId dead, os::Process heir);

  /** Joins the nodes to the group and starts the launcher; where they cannot join, what was sent
   *  is answered with its failure, and later sends are refused. */
  bool link();
  void serveOnce();
  std::optional<Addressed> nextMessage();
  void giveBackUnlessTaken(Addressed sent, bool reached);
  bool relaunchIfNeeded(std::vector<OpenRequests::Ended>& refused);
  void deliver(std::vector<OpenRequests::Ended> ended);

  // With the mutex held.
  std::vector<OpenRequests::Ended> noteReplay(ipc::NodeType node, const ipc::LinkMessage& note,
                                              os::ProcessId sender);
  void noteBroughtForward(const ipc::LinkMessage& note, os::ProcessId sender);
  bool forgetBroughtForward(const launcher::BroughtForwardNote& note, StoredResults::Launcher from);

  bool watchGreeting();
  bool launch();
  void adopt(os::Process launcher);
  std::vector<OpenRequests::Ended> refuseHeldRequests();
  bool linked() { return launcherNode_ != 0 && launcher_ && launcher_->running(); }

  const std::string initText_;
  const OnMessage onMessage_;
  std::optional<ipc::LaunchBlock> block_;

  std::mutex mutex_;
  std::optional<os::Process> launcher_;
  /** 0 until the present launcher has greeted. */
  ipc::NodeId launcherNode_ = 0;
  std::chrono::steady_clock::time_point launchedAt_;
  /** The present launcher has greeted, once at least. */
  bool greeted_ = false;
  /** Its end before greeting has been counted. */
  bool endNoted_ = false;
  /** It ended without greeting, out of time: it counts as all the launchers to be tried. */
  bool outOfTime_ = false;
  /** The nodes could not join the group. */
  bool unlinked_ = false;
  bool owesInit_ = false;
  bool quitting_ = false;
  std::deque<ipc::LinkMessage> outbox_;
  StoredResults storedResults_;
  OpenRequests openRequests_;
  /** The nodes that each replay note of a launcher has reached so far: it counts once it has
   *  reached all three, since each comes behind what went to the same node before it. */
  std::map<std::pair<StoredResults::Launcher, int>, unsigned> replayNotes_;
  /** Notes of requests that only brought a window forward, which came before the send that
   *  handed the request had returned. */
  std::vector<std::pair<StoredResults::Launcher, launcher::BroughtForwardNote>> earlyNotes_;
  /** Each launcher started or adopted, in order. */
  std::map<os::ProcessId, StoredResults::Launcher> launcherOrder_;
  StoredResults::Launcher launches_ = 0;
  /** Each request allows one more start, so a launcher that cannot run is not tried forever. */
  bool mayRelaunch_ = false;
  /** Launchers started or restarted since one last served: answered a request, or greeted with
   *  none to serve. */
  unsigned unservedLaunches_ = 0;
  /** Every launcher that could be tried ended without serving. */
  bool refusing_ = false;
  /** The refusals began with a launcher out of time. */
  bool refusedOutOfTime_ = false;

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
