#include "bridge/library/process/server/host_supervisor.h"

#include <csignal>
#include <thread>

#include "common/base/guarded.h"

namespace gsk::tendril {
namespace {

constexpr int kRestartsPerPause = 3;
/** Exit statuses above it are a signal's. */
constexpr int kSignalled = 128;

// A host that a signal ended, as the web engine ends it where it cannot start a thread of its
// own, could log nothing itself.
void logEnd(std::optional<int> status) {
  if (!status || *status == 0) return;
  if (*status > kSignalled && *status - kSignalled < NSIG) {
    LOG_WARN("the host was ended by signal {}", *status - kSignalled);
  } else {
    LOG_WARN("the host ended with status {}", *status);
  }
}

}  // namespace

bool HostSupervisor::start() {
  if (!startWorker_.start()) return false;
  startProcess();
  return true;
}

void HostSupervisor::stop() {
  restartEnabled_ = false;
  startWorker_.stop();
}

bool HostSupervisor::isHost(os::ProcessId process) const {
  const std::lock_guard lock(hostMutex_);
  return process == host_;
}

void HostSupervisor::startProcess() {
  LOG_INFO(" start client process");
  startWorker_.post([this] { runHost(); });
}

void HostSupervisor::runHost() {
  if (auto host = guarded([this] { return spawn(); }, std::nullopt)) {
    host->wait();
    logEnd(host->exitCode());
  }
  processRunning_ = false;
  guarded(hooks_.onExit);
  {
    const std::lock_guard lock(hostMutex_);
    host_.reset();
  }
  if (restartEnabled_) restart();
}

std::optional<os::Process> HostSupervisor::spawn() {
  const os::Command command = hooks_.command();
  // Held throughout: the host may knock on the channel before spawn has told its id.
  const std::lock_guard lock(hostMutex_);
  std::optional<os::Process> host = os::Process::spawn(command);
  if (host) {
    host_ = host->id();
    processRunning_ = true;
  } else {
    LOG_ERROR("cannot start {}", command.program.string());
  }
  return host;
}

void HostSupervisor::restart() {
  if (++restartCount_ == kRestartsPerPause) {
    restartCount_ = 0;
    std::this_thread::sleep_for(pause_);
  }
  startProcess();
  hooks_.onRestart();
}

}  // namespace gsk::tendril
