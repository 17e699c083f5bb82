#include "launcher/ipc/node_watch.h"

#include <algorithm>

#include "common/base/log.h"

namespace gsk::ipc {
namespace {

using Timer = CMessageWndReceiver::Timer;

constexpr unsigned kMissedChecksBeforeProbe = 2;

}  // namespace

void CLightResponser::requestWatch(const NodeRequestRecord& request) {
  request_ = request;
  receiver_.startTimer(Timer::Heartbeat, options_.heartbeatInterval, [this] { sendHeartbeat(); });
  if (const auto target = table_.find(request.target)) {
    receiver_.SendScrambled(request, target->address);
  }
}

void CLightResponser::sendHeartbeat() {
  if (const auto target = table_.find(request_.target)) {
    receiver_.SendScrambled(NodeHeartbeatRecord{request_.requester}, target->address);
  } else {
    receiver_.stopTimer(Timer::Heartbeat);
  }
}

void CLightResponser::onRequest(const NodeRequestRecord& request, os::ProcessId sender) {
  // A node speaks for itself alone: otherwise it could choose which program gets started.
  const auto slot = table_.find(request.requester);
  if (!slot || slot->process != sender || request.process != static_cast<uint32_t>(sender)) return;

  const auto known = requesters_.find(request.requester);
  Requester requester{.process = sender, .missedChecks = kMissedChecksBeforeProbe};
  if (known != requesters_.end() && known->second.process == sender) {
    requester = known->second;
  } else {
    requester.program = os::programPathOf(sender).value_or("");
  }
  requester.asked = true;
  setRequester(request.requester, requester);
  receiver_.startTimer(Timer::WatchCheck, options_.checkInterval, [this] { check(); });
}

void CLightResponser::onHeartbeat(const NodeHeartbeatRecord& heartbeat) {
  const auto known = requesters_.find(heartbeat.sender);
  if (known != requesters_.end()) known->second.heard = true;
}

bool CLightResponser::watches(os::ProcessId process) const {
  const std::lock_guard lock(mutex_);
  return std::ranges::any_of(requesters_,
                             [&](const auto& r) { return r.second.process == process; });
}

void CLightResponser::check() {
  for (const auto& [id, requester] : std::map(requesters_))
    setRequester(id, checked(id, requester));
  if (requesters_.empty()) receiver_.stopTimer(Timer::WatchCheck);
}

// Returns what remains to be watched under this id.
std::optional<CLightResponser::Requester> CLightResponser::checked(NodeId id, Requester requester) {
  const auto slot = table_.find(id);
  if (!slot || slot->process != requester.process) return std::nullopt;

  requester.missedChecks = std::exchange(requester.heard, false) ? 0 : requester.missedChecks + 1;
  if (requester.missedChecks < kMissedChecksBeforeProbe || os::isProcessAlive(requester.process)) {
    return requester;
  }
  return restart(std::move(requester));
}

std::optional<CLightResponser::Requester> CLightResponser::restart(Requester dead) {
  const bool allowed = dead.asked && !dead.program.empty() &&
                       (options_.restartLimit == 0 || dead.restarts < options_.restartLimit) &&
                       (!mayRestart_ || mayRestart_(dead.process));
  std::optional<os::Process> heir;
  const bool settled = table_.HandOver(dead.process, [&]() -> std::optional<os::ProcessId> {
    if (allowed) heir = os::Process::spawn({.program = dead.program});
    return heir ? std::optional(heir->id()) : std::nullopt;
  });
  if (!settled) return dead;  // the table was busy: again at the next check
  LOG_WARN("{} died and is {}", dead.program.string(), heir ? "started again" : "given up");
  if (!heir) return std::nullopt;

  Requester next{.process = heir->id(), .program = dead.program, .restarts = dead.restarts + 1};
  onRestart_(dead.process, std::move(*heir));
  return next;
}

void CLightResponser::setRequester(NodeId id, const std::optional<Requester>& requester) {
  const std::lock_guard lock(mutex_);
  if (requester) {
    requesters_[id] = *requester;
  } else {
    requesters_.erase(id);
  }
}

}  // namespace gsk::ipc
