#include "bridge/library/process/send/red_dot_queries.h"

#include "bridge/library/process/calls/webview_calls.h"
#include "bridge/library/process/send/call_sender.h"

namespace gsk::tendril {
namespace {

constexpr std::chrono::seconds kLongestWait{1};

}  // namespace

std::optional<std::string> RedDotQueries::ask(const char* type) {
  std::unique_lock lock(redDotMutex_);
  const Serial serial = ++lastSerial_;
  if (!sendCall(webview::kGetRedDotState, {type}, serial)) return std::nullopt;
  const auto& result = redDotResults_[serial];
  redDotSignal_.wait_for(lock, kLongestWait, [&] { return result.has_value(); });
  return std::move(redDotResults_.extract(serial).mapped());
}

void RedDotQueries::answer(Serial serial, std::string state) {
  {
    const std::lock_guard lock(redDotMutex_);
    const auto query = redDotResults_.find(serial);
    if (query == redDotResults_.end()) return;
    query->second = std::move(state);
  }
  redDotSignal_.notify_all();
}

}  // namespace gsk::tendril
