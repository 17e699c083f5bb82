#include "launcher/wicket/game_end.h"

#include <google/protobuf/message.h>

#include "common/base/guarded.h"
#include "common/base/settings.h"
#include "gsk/wicket.h"
#include "launcher/core/records.h"
#include "platform/os/files.h"
#include "platform/os/module.h"
#include "platform/os/thread.h"
#include "platform/x11/connection.h"

namespace gsk::wicket {
namespace {

using namespace std::chrono_literals;
using enum PBMessage::MsgID;
using ipc::NodeType;
using Clock = std::chrono::steady_clock;

constexpr ipc::NodeStartOptions kNodeOptions{.lockWait = 1s};
/** How often a dead launcher's heir is looked for; how long after a launcher's end, or a failed
 *  start, the link starts the next. */
constexpr auto kRelaunchCheck = 250ms;
/** A launcher waits for its display for at most the display's bound; five seconds more leave room
 *  for the rest of its start on a busy machine. One that has not greeted by then is held where no
 *  bound reaches (in Qt's own connection to a display that has stopped answering new clients,
 *  say), and is ended. */
constexpr auto kGreetingBound = std::chrono::seconds(WICKET_GREETING_BOUND_SECONDS);
static_assert(kGreetingBound == x11::kConnectBound + 5s);
/** How long a test may hold the return of a send. */
constexpr auto kLongestSendHold = 30s;

}  // namespace

GameEnd::GameEnd(std::string initText, OnMessage onMessage, std::shared_future<void> previous)
    : onMessage_(std::move(onMessage)),
      previous_(std::move(previous)),
      life_(std::move(initText), kGreetingBound),
      sdk_(listener(NodeType::Sdk)),
      antiAddiction_(listener(NodeType::AntiAddiction)),
      userInfo_(listener(NodeType::UserInfo)),
      launchers_(sdk_, {}),
      ended_(endedPromise_.get_future().share()) {}

// On the link's thread, or on the caller's where that thread never started: either way the nodes
// have left the group or never joined it.
GameEnd::~GameEnd() = default;

bool GameEnd::start(const std::string& launchText) {
  block_ = ipc::LaunchBlock::write(launchText);
  if (!block_) {
    LOG_ERROR("cannot set up the link to the launcher");
    return false;
  }
  // The thread keeps the link alive until it has left the group, after the game let go of it.
  os::StartedThread thread = os::startThread(
      "gsk-wicket", [self = shared_from_this()](const std::stop_token& stop) { self->run(stop); });
  if (!thread) {
    LOG_ERROR("cannot start a thread for the launcher: {}", thread.refusal);
    return false;
  }
  stop_ = thread.thread.get_stop_source();
  thread.thread.detach();
  return true;
}

void GameEnd::stop() {
  stop_.request_stop();
}

bool GameEnd::send(ipc::LinkMessage message) {
  const PBMessage::MsgID id = message.id;
  std::unique_lock lock(mutex_);
  const std::optional<std::string> refusal = life_.refusal(id);
  const bool accepted = life_.on(Life::Requested{std::move(message)}).accepted;
  lock.unlock();
  if (refusal) LOG_ERROR("{}", *refusal);
  wakeup_.raise();
  return accepted;
}

ipc::CProcNode::Listener GameEnd::listener(NodeType node) {
  return {.onMessage =
              [this, node](auto received, os::ProcessId sender) {
                if (auto message = ipc::ReadLinkMessage(received.get())) {
                  onMessage(node, std::move(*message), sender);
                }
              },
          .onRestart = std::bind_front(&GameEnd::onRestart, this),
          .mayRestart = std::bind_front(&GameEnd::mayRestart, this)};
}

// On a node's thread.
void GameEnd::onMessage(NodeType node, ipc::LinkMessage message, os::ProcessId sender) {
  // Outside the lock: it looks the sender up in the group's table.
  if (!launchers_.admits(message, sender)) return;
  std::unique_lock lock(mutex_);
  Life::Decisions decisions;
  if (message.id == PB_MSG_PLATFORM_EXE_REPLAYED) {
    if (auto note = launcher::ParseReplayNoteJson(message.text)) {
      decisions = life_.on(Life::Replayed{node, std::move(*note), sender});
    }
  } else if (message.id == PB_MSG_PLATFORM_EXE_BROUGHT_FORWARD) {
    if (auto note = launcher::ParseBroughtForwardNoteJson(message.text)) {
      decisions = life_.on(Life::BroughtForward{std::move(*note), sender});
    }
  } else if (message.id == PB_MSG_PLATFORM_EXE_INIT) {
    decisions = life_.on(Life::Greeted{sender, message.sender});
  } else {
    decisions = life_.on(Life::Answered{message, sender});
  }
  lock.unlock();
  deliver(std::move(decisions.fail));
  if (decisions.deliver) onMessage_(node, std::move(message));
  // A greeting waits for its init message.
  if (message.id == PB_MSG_PLATFORM_EXE_INIT) wakeup_.raise();
}

// On the node watch's thread, before it starts a heir.
bool GameEnd::mayRestart(os::ProcessId dead) {
  const std::lock_guard lock(mutex_);
  return life_.wantsHeir(dead);
}

// On the node watch's thread. Only a launcher that took its init message is watched, so its end
// says nothing that its status could add.
void GameEnd::onRestart(os::ProcessId dead, os::Process heir) {
  std::unique_lock lock(mutex_);
  Life::Decisions decisions =
      life_.on(Life::Ended{dead, ipc::LauncherExit::Failed, /*heirMayCome=*/true});
  const bool kept = life_.on(Life::Restarted{dead, heir.id(), Clock::now()}).keepHeir;
  const os::ProcessId id = heir.id();
  heirs_.emplace_back(std::move(heir), kept);
  lock.unlock();
  // Before its greeting, which comes on this same thread.
  if (kept) launchers_.trust(id);
  deliver(std::move(decisions.fail));
  wakeup_.raise();
}

LauncherLife::Decisions GameEnd::feed(const Life::Event& event) {
  const std::lock_guard lock(mutex_);
  return life_.on(event);
}

void GameEnd::handle(const Life::Event& event) {
  carryOut(feed(event));
}

void GameEnd::carryOut(Life::Decisions decisions) {
  if (decisions.end) {
    if (launcher_ && launcher_->id() == *decisions.end) launcher_->kill();
  }
  deliver(std::move(decisions.fail));
}

void GameEnd::deliver(std::vector<Reply> failures) {
  for (Reply& reply : failures) onMessage_(reply.node, std::move(reply.message));
}

void GameEnd::run(const std::stop_token& stop) {
  if (previous_.valid()) previous_.wait();
  if (auto hold = Settings::instance().value("tests", "wicket_send_return_waits_for")) {
    sendHold_ = *hold;
  }
  if (link()) {
    const std::stop_callback wake(stop, [this] { wakeup_.raise(); });
    while (!stop.stop_requested()) guarded([this] { serveOnce(); });
  }
  tearDown();
}

// Before anything else uses the nodes: the group's tables are locked by the nodes' own threads and
// by the launchers too, and the game's thread waits for none of them.
bool GameEnd::link() {
  const auto join = [](ipc::CProcNode& node, NodeType type) {
    return node.Start(ipc::GroupName(os::currentProcessId()), static_cast<uint32_t>(type),
                      kNodeOptions);
  };
  if (join(sdk_, NodeType::Sdk) && join(antiAddiction_, NodeType::AntiAddiction) &&
      join(userInfo_, NodeType::UserInfo)) {
    // The launcher of an earlier game with this process id may have kept its requests alive.
    sdk_.userData().Clear();
    handle(Life::Linked{});
    return true;
  }
  LOG_ERROR("cannot set up the link to the launcher; every request is answered with failure");
  for (ipc::CProcNode* node : {&sdk_, &antiAddiction_, &userInfo_}) node->Stop();
  handle(Life::LinkFailed{});
  return false;
}

void GameEnd::serveOnce() {
  adoptHeirs();
  noticeEnd();
  handle(Life::Tick{Clock::now()});
  startIfWanted();
  if (sendNext()) return;
  waitForWork();
}

void GameEnd::adoptHeirs() {
  std::unique_lock lock(mutex_);
  std::vector<std::pair<os::Process, bool>> heirs = std::move(heirs_);
  heirs_.clear();
  lock.unlock();
  for (auto& [heir, kept] : heirs) {
    if (!kept) {
      LOG_WARN("launcher {} was started again where no heir is wanted; it is ended", heir.id());
      heir.kill();
      os::forget(std::move(heir));
      continue;
    }
    if (launcher_) os::forget(std::move(*launcher_));
    launcher_ = std::move(heir);
  }
}

void GameEnd::noticeEnd() {
  if (launcher_ && !launcher_->running()) {
    const os::ProcessId dead = launcher_->id();
    const ipc::LauncherExit exit = ipc::launcherExitOf(launcher_->exitCode());
    launcher_.reset();
    // A launcher that dies at once is not started again at once: the starts that six in a row
    // allow come a check apart.
    nextStart_ = Clock::now() + kRelaunchCheck;
    handle(Life::Ended{dead, exit, sdk_.IsWatching(dead)});
  }
  std::unique_lock lock(mutex_);
  const auto* awaiting = std::get_if<Life::AwaitingHeir>(&life_.stage());
  const std::optional<os::ProcessId> dead =
      awaiting ? std::optional(awaiting->process) : std::nullopt;
  lock.unlock();
  // The watch takes the heir over before it stops watching the dead.
  if (dead && !sdk_.IsWatching(*dead)) handle(Life::HeirNotComing{*dead});
}

void GameEnd::startIfWanted() {
  if (nextStart_ && Clock::now() < *nextStart_) return;
  std::unique_lock lock(mutex_);
  const bool wanted = std::holds_alternative<Life::Starting>(life_.stage());
  lock.unlock();
  if (!wanted) return;
  nextStart_.reset();
  const std::filesystem::path program = os::moduleFolder() / "Castellan";
  std::optional<os::Process> started = os::Process::spawn({.program = program});
  if (!started) {
    LOG_ERROR("cannot start {}", program.string());
    nextStart_ = Clock::now() + kRelaunchCheck;
    return handle(Life::StartFailed{});
  }
  // Before its greeting, which may come before the start is told.
  launchers_.trust(started->id());
  const os::ProcessId id = started->id();
  if (launcher_) os::forget(std::move(*launcher_));
  launcher_ = std::move(started);
  handle(Life::Started{id, Clock::now()});
}

bool GameEnd::sendNext() {
  std::optional<Life::Outgoing> next = feed(Life::Next{}).send;
  if (!next) return false;
  const bool reached =
      ipc::SendLinkMessage(sdk_, {.id = next->node}, next->message.id, next->message.text);
  if (!sendHold_.empty() && !next->answersGreeting && UnservedReply(next->message)) {
    holdForTest();
  }
  const bool taken =
      reached && launcher_ && launcher_->id() == next->process && !launcher_->ending();
  handle(Life::Sent{std::move(next->message), next->to, taken, next->answersGreeting});
  return true;
}

// A test catches the moment between a send and its return: the file that it names appears once it
// is done, and is taken away for the next.
void GameEnd::holdForTest() {
  const Clock::time_point until = Clock::now() + kLongestSendHold;
  while (!std::filesystem::exists(sendHold_) && Clock::now() < until) {
    std::this_thread::sleep_for(10ms);
  }
  std::error_code ignored;
  std::filesystem::remove(sendHold_, ignored);
}

void GameEnd::waitForWork() {
  std::unique_lock lock(mutex_);
  std::optional<Clock::time_point> until = life_.nextTick();
  const bool polling = std::holds_alternative<Life::AwaitingHeir>(life_.stage()) ||
                       (nextStart_ && std::holds_alternative<Life::Starting>(life_.stage()));
  lock.unlock();
  if (polling) {
    const Clock::time_point poll = Clock::now() + kRelaunchCheck;
    until = until ? std::min(*until, poll) : poll;
  }
  const os::Timeout timeout =
      until ? os::Timeout(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::max(Clock::duration{}, *until - Clock::now())) +
                          1ms)
            : os::kForever;
  if (launcher_) {
    os::waitReadable({&wakeup_.descriptor(), &launcher_->descriptor()}, timeout);
  } else {
    os::waitReadable({&wakeup_.descriptor()}, timeout);
  }
  wakeup_.clear();
}

// A launcher that greeted is told to quit, one that did not is ended, and the nodes leave the
// group.
void GameEnd::tearDown() {
  adoptHeirs();
  std::unique_lock lock(mutex_);
  const auto* serving = std::get_if<Life::Serving>(&life_.stage());
  const ipc::NodeId greeted = serving ? serving->node : 0;
  const auto* ending = std::get_if<Life::Ending>(&life_.stage());
  const bool quitting = ending && ending->why == Life::EndReason::Quit;
  lock.unlock();
  if (greeted) ipc::SendLinkMessage(sdk_, {.id = greeted}, PB_MSG_PLATFORM_SDK_QUIT, "");
  for (ipc::CProcNode* node : {&sdk_, &antiAddiction_, &userInfo_}) node->Stop();
  if (launcher_) {
    if (!greeted && !quitting) launcher_->terminate();
    os::forget(std::move(*launcher_));
  }
  endedPromise_.set_value();
}

}  // namespace gsk::wicket
