#include "launcher/wicket/game_end.h"

#include <google/protobuf/message.h>

#include "common/base/guarded.h"
#include "platform/os/module.h"

namespace gsk::wicket {
namespace {

using namespace std::chrono_literals;
using enum PBMessage::MsgID;
using ipc::NodeType;

constexpr ipc::NodeStartOptions kNodeOptions{.lockWait = 1s};
constexpr auto kRelaunchCheck = 250ms;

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
  const auto join = [](ipc::CProcNode& node, NodeType type) {
    return node.Start(ipc::GroupName(os::currentProcessId()), static_cast<uint32_t>(type),
                      kNodeOptions);
  };
  block_ = ipc::LaunchBlock::write(launchText);
  if (!block_ || !join(sdk_, NodeType::Sdk) || !join(antiAddiction_, NodeType::AntiAddiction) ||
      !join(userInfo_, NodeType::UserInfo)) {
    LOG_ERROR("cannot set up the link to the launcher");
    return false;
  }
  // The launcher of an earlier game with this process id may have kept its requests alive.
  sdk_.userData().Clear();

  const std::lock_guard lock(mutex_);
  // Before the launcher, which would have no one to greet without it.
  try {
    sender_ = std::jthread([this](const std::stop_token& stop) {
      const std::stop_callback wake(stop, [this] { wakeup_.raise(); });
      while (!stop.stop_requested()) guarded([this] { serveOnce(); });
    });
  } catch (const std::system_error& error) {
    LOG_ERROR("cannot start a thread for the launcher: {}", error.what());
    return false;
  }
  return launch();
}

void GameEnd::send(ipc::LinkMessage message) {
  const std::lock_guard lock(mutex_);
  storedResults_.asked(message);
  outbox_.push_back(std::move(message));
  mayRelaunch_ = true;
  wakeup_.raise();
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
    const std::lock_guard lock(mutex_);
    if (!launchers_.admits(message, sender) || !storedResults_.admits(message)) return;
    if (message.id == PB_MSG_PLATFORM_EXE_INIT && launcher_ && sender == launcher_->id()) {
      launcherNode_ = message.sender;
      owesInit_ = true;
      wakeup_.raise();
    }
  }
  onMessage_(node, std::move(message));
}

void GameEnd::onRestart(os::ProcessId dead, os::Process heir) {
  const std::lock_guard lock(mutex_);
  if (launcher_ && launcher_->id() == dead) return adopt(std::move(heir));
  os::forget(std::move(heir));
}

void GameEnd::serveOnce() {
  if (const auto next = nextMessage()) {
    ipc::SendLinkMessage(sdk_, {.id = next->to}, next->message.id, next->message.text);
    return;
  }
  const bool checkAgain = relaunchIfNeeded();
  os::waitReadable({&wakeup_.descriptor()},
                   checkAgain ? os::Timeout(kRelaunchCheck) : os::kForever);
  wakeup_.clear();
}

std::optional<GameEnd::Addressed> GameEnd::nextMessage() {
  const std::lock_guard lock(mutex_);
  if (!linked()) return std::nullopt;
  if (std::exchange(owesInit_, false)) {
    return Addressed{launcherNode_, {PB_MSG_PLATFORM_SDK_INIT, initText_}};
  }
  if (outbox_.empty()) return std::nullopt;
  Addressed next{launcherNode_, std::move(outbox_.front())};
  outbox_.pop_front();
  if (next.message.id == PB_MSG_PLATFORM_SDK_QUIT) {
    quitting_ = true;
    launcherNode_ = 0;
  }
  return next;
}

// Returns whether requests are waiting that may yet need a new launcher.
bool GameEnd::relaunchIfNeeded() {
  const std::lock_guard lock(mutex_);
  if (outbox_.empty() || !mayRelaunch_) return false;
  if (launcher_ && (launcher_->running() || sdk_.IsWatching(launcher_->id()))) return true;
  mayRelaunch_ = false;
  launch();
  return false;
}

bool GameEnd::launch() {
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
  launcher_ = std::move(launcher);
  launcherNode_ = 0;
  quitting_ = false;
}

}  // namespace gsk::wicket
