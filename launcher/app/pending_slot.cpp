#include "launcher/app/pending_slot.h"

#include <algorithm>

#include "common/base/log.h"
#include "launcher/core/records.h"

namespace gsk::launcher {
namespace {

struct SlotKind {
  MsgID request;
  const char* prefix;
};

constexpr SlotKind kSlotKinds[] = {
    {PB_MSG_PLATFORM_SDK_OPEN_AGREEMENT, "PB_MSG_PLATFORM_SDK_OPEN_INIT_"},
    {PB_MSG_PLATFORM_SDK_OPEN_LOGIN, "PB_MSG_PLATFORM_SDK_OPEN_LOGIN_"},
    {PB_MSG_PLATFORM_SDK_OPEN_QR_LOGIN, "PB_MSG_PLATFORM_SDK_OPEN_QR_LOGIN_"},
    {PB_MSG_PLATFORM_SDK_OPEN_PAY, "PB_MSG_PLATFORM_SDK_OPEN_PAY"},
    {PB_MSG_PLATFORM_SDK_ANTI_OPEN_OVERTIME_TIPS, "PB_MSG_PLATFORM_SDK_OPEN_ANTI_"},
    {PB_MSG_PLATFORM_SDK_USERINFO_OPEN_TIPS, "PB_MSG_PLATFORM_SDK_OPEN_USERINFO_"},
    {PB_MSG_PLATFORM_SDK_OPEN_CLOSEACCOUNT, "PB_MSG_PLATFORM_SDK_OPEN_CLOSE_ACCOUNT"},
};

}  // namespace

PendingSlot::PendingSlot(ipc::CProcNode& node, MsgID request, const std::string& gameId)
    : node_(node) {
  const auto* kind = std::ranges::find(kSlotKinds, request, &SlotKind::request);
  if (kind == std::end(kSlotKinds)) return;
  name_ = kind->prefix + gameId;
  if (os::NamedLock claim(node.GetGroupName() + "@" + name_); claim)
    claim_.emplace(std::move(claim));
}

PendingSlot::~PendingSlot() {
  if (claim_ && std::uncaught_exceptions() == unwinding_) node_.userData().DeleteUserData(name_);
}

void PendingSlot::store(const std::string& text) {
  if (!claim_ || text.empty()) return;
  if (!node_.userData().SetUserData(name_, FitResultJson(text, ipc::kLongestText))) {
    LOG_WARN("cannot store {}", name_);
  }
}

std::optional<std::string> PendingSlot::read() const {
  return claim_ ? node_.userData().GetUserData(name_) : std::nullopt;
}

}  // namespace gsk::launcher
