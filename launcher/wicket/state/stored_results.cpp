#include "launcher/wicket/state/stored_results.h"

#include <algorithm>
#include <optional>

#include "common/base/log.h"
#include "launcher/core/json.h"
#include "launcher/core/records.h"

namespace gsk::wicket {
namespace {

using enum PBMessage::MsgID;

constexpr struct {
  PBMessage::MsgID request;
  PBMessage::MsgID result;
} kStored[] = {
    {PB_MSG_PLATFORM_SDK_OPEN_PAY, PB_MSG_PLATFORM_EXE_PAY_RESULT},
    {PB_MSG_PLATFORM_SDK_ANTI_OPEN_OVERTIME_TIPS, PB_MSG_PLATFORM_EXE_ANTI_CLOSE_OVERTIME_TIPS},
    {PB_MSG_PLATFORM_SDK_USERINFO_OPEN_TIPS, PB_MSG_PLATFORM_EXE_USERINFO_CLOSE_TIPS},
};

/** A payment's request and each of its results name the order. */
std::string orderOf(const ipc::LinkMessage& message) {
  if (message.id != PB_MSG_PLATFORM_SDK_OPEN_PAY && message.id != PB_MSG_PLATFORM_EXE_PAY_RESULT) {
    return "";
  }
  const std::optional<launcher::JsonValue> json = launcher::ParseJson(message.text);
  return json ? launcher::TextMember(*json, "outTradeNo") : "";
}

/** The show-mouse notice comes ahead of the result, and is never stored. */
bool isNotice(const ipc::LinkMessage& message) {
  if (message.id != PB_MSG_PLATFORM_EXE_PAY_RESULT) return false;
  const std::optional<launcher::JsonValue> json = launcher::ParseJson(message.text);
  return json && launcher::IntMember(*json, "code") == launcher::kResultShowMouse;
}

}  // namespace

std::optional<StoredResults::Key> StoredResults::requestKey(const ipc::LinkMessage& request) const {
  const auto* stored =
      std::ranges::find(kStored, request.id, [](auto kind) { return kind.request; });
  if (stored == std::end(kStored)) return std::nullopt;
  return Key{stored->result, orderOf(request)};
}

void StoredResults::asked(const ipc::LinkMessage& request) {
  if (const auto key = requestKey(request)) answers_[*key].awaited.push_back(0);
}

void StoredResults::handed(const ipc::LinkMessage& request, Launcher launcher) {
  const auto key = requestKey(request);
  if (!key) return;
  std::deque<Launcher>& awaited = answers_[*key].awaited;
  const auto waiting = std::ranges::find(awaited, Launcher{0});
  if (waiting != awaited.end()) *waiting = launcher;
}

void StoredResults::withdrawn(const ipc::LinkMessage& request, Launcher launcher) {
  const auto key = requestKey(request);
  if (!key) return;
  std::deque<Launcher>& awaited = answers_[*key].awaited;
  // None left where a result of the same order has come meanwhile; it counted for this one.
  if (const auto handed = std::ranges::find(awaited, launcher); handed != awaited.end()) {
    awaited.erase(handed);
  }
}

bool StoredResults::admits(const ipc::LinkMessage& message, Launcher from) {
  if (std::ranges::none_of(kStored, [&](auto kind) { return kind.result == message.id; }) ||
      isNotice(message)) {
    return true;
  }
  Answers& answers = answers_[{message.id, orderOf(message)}];
  std::deque<Launcher>& awaited = answers.awaited;
  // A live result answers the request that its launcher was handed, or else the oldest.
  auto answered = std::ranges::find(awaited, from);
  if (answered == awaited.end()) answered = awaited.begin();
  if (message.origin == ipc::Origin::Store) {
    answered = std::ranges::find_if(awaited, [&](Launcher to) { return to != 0 && to < from; });
    if (answered == awaited.end() && !awaited.empty()) {
      LOG_WARN(
          "dropped result {} of order \"{}\", which a launcher replayed for an earlier request",
          static_cast<int>(message.id), orderOf(message));
      return false;
    }
  }
  if (awaited.empty() && answers.handedOver) {
    LOG_WARN("dropped a second copy of result {} of order \"{}\", which a launcher sent again",
             static_cast<int>(message.id), orderOf(message));
    return false;
  }
  if (answered != awaited.end()) awaited.erase(answered);
  answers.handedOver = true;
  return true;
}

}  // namespace gsk::wicket
