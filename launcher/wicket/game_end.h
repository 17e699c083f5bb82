#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "launcher/ipc/launcher_link.h"
#include "launcher/ipc/sender_check.h"
#include "launcher/wicket/state/launcher_life.h"

namespace gsk::wicket {

/** The game's three nodes and the launcher behind them. Everything that can wait (joining the
 *  group, starting and ending launchers, sending) happens on a thread of its own; the calls of the
 *  game only change the launcher's life in memory, under a lock held for nothing else. */
class GameEnd : public std::enable_shared_from_this<GameEnd> {
 public:
  /** Runs on a node's thread or on the link's. */
  using OnMessage = std::function<void(ipc::NodeType, ipc::LinkMessage)>;

  /** The link's thread starts its work once `previous` is ready: the end of an earlier link. */
  GameEnd(std::string initText, OnMessage onMessage, std::shared_future<void> previous);
  ~GameEnd();

  /** Starts the thread that joins the group and then serves the launchers; false only where the
   *  link cannot be set up or that thread cannot start. */
  bool start(const std::string& launchText);
  /** False, and the request dropped, while no launcher could be started to greet (a later one is
   *  tried meanwhile), and for good once the nodes could not join the group. Any thread. */
  bool send(ipc::LinkMessage message);
  /** Lets the link's thread tell the launcher to quit and leave the group; returns at once. */
  void stop();
  /** Ready once the link has left the group. */
  std::shared_future<void> ended() const { return ended_; }

 private:
  using Life = LauncherLife;

  ipc::CProcNode::Listener listener(ipc::NodeType node);
  void onMessage(ipc::NodeType node, ipc::LinkMessage message, os::ProcessId sender);
  void onRestart(os::ProcessId dead, os::Process heir);
  bool mayRestart(os::ProcessId dead);

  /** With the lock. */
  Life::Decisions feed(const Life::Event& event);
  /** Feeds the event and carries out what the life decides, on the link's thread. */
  void handle(const Life::Event& event);
  void carryOut(Life::Decisions decisions);
  void deliver(std::vector<Reply> failures);

  // On the link's thread.
  void run(const std::stop_token& stop);
  bool link();
  void serveOnce();
  void adoptHeirs();
  void noticeEnd();
  void startIfWanted();
  /** False where nothing was to be sent. */
  bool sendNext();
  void holdForTest();
  void waitForWork();
  void tearDown();

  const OnMessage onMessage_;
  const std::shared_future<void> previous_;
  std::optional<ipc::LaunchBlock> block_;

  std::mutex mutex_;
  Life life_;
  /** Heirs that the node watch has started, for the link's thread. */
  std::vector<std::pair<os::Process, bool>> heirs_;

  // The link's thread alone.
  std::optional<os::Process> launcher_;
  std::optional<std::chrono::steady_clock::time_point> nextStart_;
  /** A test's hold on the return of each send of a request: the file it waits for. */
  std::filesystem::path sendHold_;

  os::Wakeup wakeup_;
  ipc::CProcNode sdk_;
  ipc::CProcNode antiAddiction_;
  ipc::CProcNode userInfo_;
  /** Trusts the launchers that were started, the only processes that are listened to. One that
   *  has died may still have mail under way. */
  ipc::SenderCheck launchers_;
  std::stop_source stop_;
  std::promise<void> endedPromise_;
  std::shared_future<void> ended_;
};

}  // namespace gsk::wicket
