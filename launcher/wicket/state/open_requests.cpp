#include "launcher/wicket/state/open_requests.h"

#include <algorithm>
#include <set>

#include "launcher/core/json.h"
#include "launcher/core/records.h"

namespace gsk::wicket {
namespace {

using enum PBMessage::MsgID;

bool isLogin(PBMessage::MsgID request) {
  return request == PB_MSG_PLATFORM_SDK_OPEN_LOGIN || request == PB_MSG_PLATFORM_SDK_OPEN_QR_LOGIN;
}

/** The anti-addiction window is one for both notices, and closes as the last one shown. */
bool isAntiAddiction(PBMessage::MsgID id) {
  return id == PB_MSG_PLATFORM_SDK_ANTI_OPEN_TIPS ||
         id == PB_MSG_PLATFORM_SDK_ANTI_OPEN_OVERTIME_TIPS ||
         id == PB_MSG_PLATFORM_EXE_ANTI_CLOSE_TIPS ||
         id == PB_MSG_PLATFORM_EXE_ANTI_CLOSE_OVERTIME_TIPS;
}

std::optional<launcher::JsonValue> jsonOf(const std::string& text) {
  return launcher::ParseJson(text);
}

/** Whether the result is one that answers the request; a show-mouse notice answers nothing. */
bool answers(const ipc::LinkMessage& result, const ipc::LinkMessage& request,
             PBMessage::MsgID failure) {
  const bool kind = result.id == failure ||
                    (isLogin(request.id) && result.id == PB_MSG_PLATFORM_EXE_CACHE_LOGIN_RESULT) ||
                    (isAntiAddiction(request.id) && isAntiAddiction(result.id));
  if (!kind) return false;
  const auto json = jsonOf(result.text);
  if (json && launcher::IntMember(*json, "code") == launcher::kResultShowMouse) return false;
  if (request.id != PB_MSG_PLATFORM_SDK_OPEN_PAY) return true;
  const auto order = jsonOf(request.text);
  return json && order &&
         launcher::TextMember(*json, "outTradeNo") == launcher::TextMember(*order, "outTradeNo");
}

}  // namespace

void OpenRequests::handed(const ipc::LinkMessage& request, Launcher to) {
  if (auto failure = UnservedReply(request)) open_.push_back({request, std::move(*failure), to});
}

bool OpenRequests::answered(const ipc::LinkMessage& result, Launcher from) {
  const auto answersIt = [&](const Open& open) {
    return answers(result, open.request, open.failure.message.id);
  };
  auto found = open_.end();
  if (result.origin == ipc::Origin::Store) {
    found = std::ranges::find_if(open_,
                                 [&](const Open& o) { return o.handedTo < from && answersIt(o); });
  } else {
    found = std::ranges::find_if(open_,
                                 [&](const Open& o) { return o.handedTo == from && answersIt(o); });
    if (found == open_.end()) found = std::ranges::find_if(open_, answersIt);
  }
  if (found == open_.end()) return false;
  open_.erase(found);
  return true;
}

std::vector<OpenRequests::Ended> OpenRequests::replayed(Launcher by,
                                                        const std::vector<int>& holds) {
  std::multiset<int> held(holds.begin(), holds.end());
  std::vector<Ended> ended;
  std::deque<Open> kept;
  for (Open& open : open_) {
    const auto hold = held.find(static_cast<int>(open.request.id));
    if (open.handedTo >= by) {
      kept.push_back(std::move(open));
    } else if (hold != held.end()) {
      held.erase(hold);
      kept.push_back(std::move(open));
    } else {
      ended.push_back({std::move(open.failure), open.handedTo});
    }
  }
  open_ = std::move(kept);
  return ended;
}

std::optional<ipc::LinkMessage> OpenRequests::broughtForward(
    const launcher::BroughtForwardNote& note, Launcher from) {
  const auto found = std::ranges::find_if(open_, [&](const Open& open) {
    return open.handedTo == from && static_cast<int>(open.request.id) == note.request &&
           launcher::RequestDigest(open.request.text) == note.digest;
  });
  if (found == open_.end()) return std::nullopt;
  ipc::LinkMessage request = std::move(found->request);
  open_.erase(found);
  return request;
}

std::vector<OpenRequests::Ended> OpenRequests::endAll() {
  std::vector<Ended> ended;
  for (Open& open : open_) ended.push_back({std::move(open.failure), open.handedTo});
  open_.clear();
  return ended;
}

}  // namespace gsk::wicket
