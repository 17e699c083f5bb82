#include "launcher/wicket/game_end.h"

#include <google/protobuf/message.h>

#include <algorithm>

#include "common/base/guarded.h"
#include "gsk/wicket.h"
#include "launcher/core/records.h"
#include "platform/os/module.h"
#include "platform/os/thread.h"
#include "platform/x11/connection.h"

namespace gsk::wicket {
namespace {

using namespace std::chrono_literals;
using enum PBMessage::MsgID;
using ipc::NodeType;

constexpr ipc::NodeStartOptions kNodeOptions{.lockWait = 1s};
constexpr auto kRelaunchCheck = 250ms;
/** As many as the starts a launcher that greeted gets: the first and five more. */
constexpr unsigned kMostUnservedLaunches = 6;
/** A launcher waits for its display for at most the display's bound; five seconds more leave room
 *  for the rest of its start on a busy machine. One that has not greeted by then is held where no
 *  bound reaches (in Qt's own connection to a display that has stopped answering new clients,
 *  say), and is ended. */
constexpr auto kGreetingBound = std::chrono::seconds(WICKET_GREETING_BOUND_SECONDS);
static_assert(kGreetingBound == x11::kConnectBound + 5s);
/** A launcher that ends without greeting this long after its start has waited out the display's
 *  bound, or was ended for not greeting: the next one would wait as long, so it counts as all the
 *  launchers that would be tried in a row. */
constexpr auto kOutOfTime = x11::kConnectBound;
constexpr unsigned kAllNodes = 1u << static_cast<unsigned>(NodeType::Sdk) |
                               1u << static_cast<unsigned>(NodeType::AntiAddiction) |
                               1u << static_cast<unsigned>(NodeType::UserInfo);

}  // namespace

GameEnd::GameEnd(std::string initText, OnMessage onMessage)
    : initText_(std::move(initText)),
      onMessage_(std::move(onMessage)),
      sdk_(listener(NodeType::Sdk)),
      antiAddiction_(listener(NodeType::AntiAddiction)),
      userInfo_(listener(NodeType::UserInfo)),
      launchers_(sdk_, {}) {}

GameEnd::~GameEnd() {
  sender_ = {};
  std::unique_lock lock(mutex_);
  const ipc::NodeId greeted = linked() ? launcherNode_ : 0;
  lock.unlock();
  if (greeted) ipc::SendLinkMessage(sdk_, {.id = greeted}, PB_MSG_PLATFORM_SDK_QUIT, "");
  for (ipc::CProcNode* node : {&sdk_, &antiAddiction_, &userInfo_}) node->Stop();

  if (!launcher_) return;
  if (!greeted && !quitting_) launcher_->terminate();
  os::forget(std::move(*launcher_));
}

bool GameEnd::start(const std::string& launchText) {
  block_ = ipc::LaunchBlock::write(launchText);
  if (!block_) {
    LOG_ERROR("cannot set up the link to the launcher");
    return false;
  }
  os::StartedThread sender = os::startThread("gsk-wicket", [this](const std::stop_token& stop) {
    if (!link()) return;
    const std::stop_callback wake(stop, [this] { wakeup_.raise(); });
    while (!stop.stop_requested()) guarded([this] { serveOnce(); });
  });
  if (!sender) {
    LOG_ERROR("cannot start a thread for the launcher: {}", sender.refusal);
    return false;
  }
  sender_ = std::move(sender.thread);
  return true;
}

// On the sender thread, before anything else uses the nodes: the group's tables are locked by the
// nodes' own threads and by the launchers too, and the game's thread waits for none of them.
bool GameEnd::link() {
  const auto join = [](ipc::CProcNode& node, NodeType type) {
    return node.Start(ipc::GroupName(os::currentProcessId()), static_cast<uint32_t>(type),
                      kNodeOptions);
  };
  if (join(sdk_, NodeType::Sdk) && join(antiAddiction_, NodeType::AntiAddiction) &&
      join(userInfo_, NodeType::UserInfo)) {
    // The launcher of an earlier game with this process id may have kept its requests alive.
    sdk_.userData().Clear();
    const std::lock_guard lock(mutex_);
    // After the nodes, which it greets.
    launch();
    return true;
  }
  LOG_ERROR("cannot set up the link to the launcher; every request is answered with failure");
  for (ipc::CProcNode* node : {&sdk_, &antiAddiction_, &userInfo_}) node->Stop();
  std::unique_lock lock(mutex_);
  unlinked_ = true;
  std::vector<OpenRequests::Ended> ended;
  for (const ipc::LinkMessage& request : outbox_) {
    if (auto reply = UnservedReply(request)) ended.push_back({std::move(*reply), 0});
  }
  outbox_.clear();
  lock.unlock();
  deliver(std::move(ended));
  return false;
}

bool GameEnd::send(ipc::LinkMessage message) {
  const std::lock_guard lock(mutex_);
  if (unlinked_) {
    LOG_ERROR("there is no link to the launcher; message {} is refused",
              static_cast<int>(message.id));
    return false;
  }
  mayRelaunch_ = true;
  wakeup_.raise();
  if (refusing_ && refusedOutOfTime_) {
    LOG_ERROR(
        "no launcher has served since one ended without greeting in time; message {} is "
        "refused",
        static_cast<int>(message.id));
    return false;
  }
  if (refusing_) {
    LOG_ERROR("no launcher has served since {} in a row ended first; message {} is refused",
              kMostUnservedLaunches, static_cast<int>(message.id));
    return false;
  }
  storedResults_.asked(message);
  outbox_.push_back(std::move(message));
  return true;
}

ipc::CProcNode::Listener GameEnd::listener(NodeType node) {
  return {.onMessage =
              [this, node](auto received, os::ProcessId sender) {
                if (auto message = ipc::ReadLinkMessage(received.get())) {
                  onMessage(node, std::move(*message), sender);
                }
              },
          .onRestart = std::bind_front(&GameEnd::onRestart, this)};
}

void GameEnd::onMessage(NodeType node, ipc::LinkMessage message, os::ProcessId sender) {
  {
    std::unique_lock lock(mutex_);
    if (!launchers_.admits(message, sender)) return;
    if (message.id == PB_MSG_PLATFORM_EXE_REPLAYED) {
      std::vector<OpenRequests::Ended> ended = noteReplay(node, message, sender);
      lock.unlock();
      return deliver(std::move(ended));
    }
    if (message.id == PB_MSG_PLATFORM_EXE_BROUGHT_FORWARD)
      return noteBroughtForward(message, sender);
    const StoredResults::Launcher from = launcherOrder_[sender];
    if (!storedResults_.admits(message, from)) return;
    const bool present = launcher_ && sender == launcher_->id();
    if (openRequests_.answered(message, from) && present) unservedLaunches_ = 0;
    if (message.id == PB_MSG_PLATFORM_EXE_INIT && present) {
      greeted_ = true;
      launcherNode_ = message.sender;
      owesInit_ = true;
      // One that greets owing no answer has served; one that owes one serves by answering.
      const bool owesAnswers =
          !openRequests_.empty() ||
          std::ranges::any_of(outbox_, [](auto& held) { return UnservedReply(held).has_value(); });
      if (!owesAnswers) unservedLaunches_ = 0;
      refusing_ = false;
      wakeup_.raise();
    }
  }
  onMessage_(node, std::move(message));
}

std::vector<OpenRequests::Ended> GameEnd::noteReplay(NodeType node, const ipc::LinkMessage& note,
                                                     os::ProcessId sender) {
  const std::optional<launcher::ReplayNote> read = launcher::ParseReplayNoteJson(note.text);
  if (!read) return {};
  const StoredResults::Launcher by = launcherOrder_[sender];
  unsigned& reached = replayNotes_[{by, read->count}];
  reached |= 1u << static_cast<unsigned>(node);
  if (reached != kAllNodes) return {};
  // The notes before this one are out of date, even where one of them was lost on its way.
  std::erase_if(replayNotes_, [&](const auto& entry) {
    return entry.first.first == by && entry.first.second <= read->count;
  });
  return openRequests_.replayed(by, read->holds);
}

void GameEnd::noteBroughtForward(const ipc::LinkMessage& note, os::ProcessId sender) {
  const std::optional<launcher::BroughtForwardNote> read =
      launcher::ParseBroughtForwardNoteJson(note.text);
  if (!read) return;
  const StoredResults::Launcher from = launcherOrder_[sender];
  if (!forgetBroughtForward(*read, from)) earlyNotes_.emplace_back(from, *read);
}

// The request gets no answer: it is neither ended by a replay nor answered by a stored result.
bool GameEnd::forgetBroughtForward(const launcher::BroughtForwardNote& note,
                                   StoredResults::Launcher from) {
  const std::optional<ipc::LinkMessage> request = openRequests_.broughtForward(note, from);
  if (!request) return false;
  storedResults_.withdrawn(*request, from);
  // It has served, as one that answers does.
  if (launcher_ && launcherOrder_[launcher_->id()] == from) unservedLaunches_ = 0;
  return true;
}

void GameEnd::onRestart(os::ProcessId dead, os::Process heir) {
  const std::lock_guard lock(mutex_);
  if (!launcher_ || launcher_->id() != dead) return os::forget(std::move(heir));
  ++unservedLaunches_;
  adopt(std::move(heir));
}

void GameEnd::serveOnce() {
  if (auto next = nextMessage()) {
    const bool reached =
        ipc::SendLinkMessage(sdk_, {.id = next->to}, next->message.id, next->message.text);
    return giveBackUnlessTaken(std::move(*next), reached);
  }
  std::vector<OpenRequests::Ended> refused;
  const bool checkAgain = relaunchIfNeeded(refused);
  deliver(std::move(refused));
  os::waitReadable({&wakeup_.descriptor()},
                   checkAgain ? os::Timeout(kRelaunchCheck) : os::kForever);
  wakeup_.clear();
}

std::optional<GameEnd::Addressed> GameEnd::nextMessage() {
  const std::lock_guard lock(mutex_);
  if (!linked()) return std::nullopt;
  if (std::exchange(owesInit_, false)) {
    return Addressed{launcherNode_, launcher_->id(), {PB_MSG_PLATFORM_SDK_INIT, initText_}, true};
  }
  if (outbox_.empty()) return std::nullopt;
  Addressed next{launcherNode_, launcher_->id(), std::move(outbox_.front())};
  outbox_.pop_front();
  if (next.message.id == PB_MSG_PLATFORM_SDK_QUIT) {
    quitting_ = true;
    launcherNode_ = 0;
  }
  return next;
}

// A launcher that had ended, or was ending, by the end of the send never read the message: it goes
// back to the head of the queue, for the heir or for a launcher started for it.
void GameEnd::giveBackUnlessTaken(Addressed sent, bool reached) {
  const std::lock_guard lock(mutex_);
  const bool same = launcher_ && launcher_->id() == sent.process;
  if (reached && same && !launcher_->ending()) {
    const StoredResults::Launcher to = launcherOrder_[sent.process];
    openRequests_.handed(sent.message, to);
    storedResults_.handed(sent.message, to);
    // The launcher may have brought a window forward for it before the send returned; a note
    // that names none of its requests yet waits for the next send.
    std::erase_if(earlyNotes_, [&](const auto& early) {
      return early.first == to && forgetBroughtForward(early.second, to);
    });
    return;
  }
  LOG_WARN("launcher {} is gone before message {}; it waits for the next launcher", sent.process,
           static_cast<int>(sent.message.id));
  if (same) {
    launcherNode_ = 0;
    quitting_ = false;
  }
  // The next launcher's greeting is answered with an init message of its own.
  if (sent.answersGreeting) return;
  outbox_.push_front(std::move(sent.message));
  mayRelaunch_ = true;
}

// Returns whether to look again soon: requests wait, or a launcher is tried for the refused ones.
// A request that a launcher took and left unanswered waits for the replay of the next. Those held
// and those left are answered with their failure once launchers end without serving as often as a
// launcher that greeted would have been started again.
bool GameEnd::relaunchIfNeeded(std::vector<OpenRequests::Ended>& refused) {
  const std::lock_guard lock(mutex_);
  const bool greeting = watchGreeting();
  // A launcher told to quit answers as it closes its windows; a request that it left open waits
  // for the next launcher that a request brings.
  const bool owed = !outbox_.empty() || (!openRequests_.empty() && !quitting_);
  if (!owed && !(refusing_ && mayRelaunch_)) return greeting;
  if (launcher_ && (launcher_->running() || sdk_.IsWatching(launcher_->id()))) return true;
  if (unservedLaunches_ >= kMostUnservedLaunches) {
    if (!refusing_) refused = refuseHeldRequests();
    if (!mayRelaunch_) return false;
  }
  mayRelaunch_ = false;
  launch();
  return true;
}

// Returns whether to look again soon: the present launcher has yet to greet.
bool GameEnd::watchGreeting() {
  if (!launcher_ || greeted_ || endNoted_) return false;
  const auto lived = std::chrono::steady_clock::now() - launchedAt_;
  if (launcher_->running()) {
    if (lived >= kGreetingBound && !launcher_->ending()) {
      LOG_ERROR("launcher {} has not greeted within {} s; it is ended", launcher_->id(),
                std::chrono::duration_cast<std::chrono::seconds>(kGreetingBound).count());
      launcher_->kill();
    }
    return true;
  }
  endNoted_ = true;
  if (lived < kOutOfTime) return false;
  outOfTime_ = true;
  unservedLaunches_ = std::max(unservedLaunches_, kMostUnservedLaunches);
  // The requests held get their failure; only those refused try another launcher each.
  if (!refusing_) mayRelaunch_ = false;
  return false;
}

std::vector<OpenRequests::Ended> GameEnd::refuseHeldRequests() {
  std::vector<OpenRequests::Ended> ended = openRequests_.endAll();
  if (outOfTime_) {
    LOG_ERROR(
        "a launcher ended without greeting {} s or more after its start; the {} requests held are "
        "answered with failure and later ones refused until a launcher greets",
        std::chrono::duration_cast<std::chrono::seconds>(kOutOfTime).count(),
        outbox_.size() + ended.size());
  } else {
    LOG_ERROR(
        "{} launchers in a row ended without serving; the {} requests held are answered "
        "with failure and later ones refused until a launcher greets",
        unservedLaunches_, outbox_.size() + ended.size());
  }
  refusing_ = true;
  refusedOutOfTime_ = outOfTime_;
  for (const ipc::LinkMessage& request : outbox_) {
    if (auto reply = UnservedReply(request)) ended.push_back({std::move(*reply), 0});
  }
  outbox_.clear();
  return ended;
}

void GameEnd::deliver(std::vector<OpenRequests::Ended> ended) {
  for (auto& [reply, handedTo] : ended) {
    std::unique_lock lock(mutex_);
    if (!storedResults_.admits(reply.message, handedTo)) continue;
    lock.unlock();
    onMessage_(reply.node, std::move(reply.message));
  }
}

bool GameEnd::launch() {
  ++unservedLaunches_;
  const std::filesystem::path program = os::moduleFolder() / "Castellan";
  std::optional<os::Process> launcher = os::Process::spawn({.program = program});
  if (!launcher) {
    LOG_ERROR("cannot start {}", program.string());
    return false;
  }
  adopt(std::move(*launcher));
  return true;
}

void GameEnd::adopt(os::Process launcher) {
  if (launcher_) os::forget(std::move(*launcher_));
  launchers_.trust(launcher.id());
  launcherOrder_[launcher.id()] = ++launches_;
  launcher_ = std::move(launcher);
  launchedAt_ = std::chrono::steady_clock::now();
  greeted_ = false;
  endNoted_ = false;
  outOfTime_ = false;
  launcherNode_ = 0;
  quitting_ = false;
  earlyNotes_.clear();
}

}  // namespace gsk::wicket
