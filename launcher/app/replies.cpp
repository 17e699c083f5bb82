#include "launcher/app/replies.h"

#include <algorithm>

#include "common/base/log.h"
#include "launcher/core/json.h"
#include "launcher/core/records.h"
#include "launcher/login/login_result.h"
#include "launcher/web/agreement_dialog.h"
#include "launcher/web/close_account_dialog.h"

namespace gsk::launcher {
namespace {

struct ReplyFailure {
  MsgID reply;
  std::string (*failure)();
};

std::string nothing() {
  return "";
}

std::string cancelledPay() {
  return BuildResultJson(kResultCancelled, kPayCancelledMessage);
}

std::string bareShowMouseNotice() {
  return BuildResultJson(kResultShowMouse, kShowMouseMessage);
}

std::string cancelledLogin() {
  return CancelledLoginResult();
}

constexpr ReplyFailure kReplyFailures[] = {
    {PB_MSG_PLATFORM_EXE_INIT, nothing},
    {PB_MSG_PLATFORM_EXE_LOGIN_RESULT, cancelledLogin},
    {PB_MSG_PLATFORM_EXE_PAY_RESULT, cancelledPay},
    {PB_MSG_PLATFORM_EXE_ANTI_CLOSE_TIPS, nothing},
    {PB_MSG_PLATFORM_EXE_ANTI_CLOSE_OVERTIME_TIPS, nothing},
    {PB_MSG_PLATFORM_EXE_ANTI_SHOW_MOUSE, bareShowMouseNotice},
    {PB_MSG_PLATFORM_EXE_USERINFO_SHOW_MOUSE, bareShowMouseNotice},
    {PB_MSG_PLATFORM_EXE_USERINFO_CLOSE_TIPS, nothing},
    {PB_MSG_PLATFORM_EXE_AGREEMENT_RESULT, ClosedAgreementResult},
    {PB_MSG_PLATFORM_EXE_CPAGREEMENT_RESULT, ClosedAgreementResult},
    {PB_MSG_PLATFORM_EXE_CLOSEACCOUNT_RESULT, CancelledCloseAccountResult},
    {PB_MSG_PLATFORM_EXE_QR_LOGIN_RESULT, cancelledLogin},
    {PB_MSG_PLATFORM_EXE_CACHE_LOGIN_RESULT, cancelledLogin},
};

// A notice answers nothing, so in its place goes a notice too, lest the request be answered twice.
bool isShowMouseNotice(const std::string& text) {
  const std::optional<JsonValue> json = ParseJson(text);
  return json && IntMember(*json, "code") == kResultShowMouse;
}

std::string failureOf(MsgID id, const std::string& text) {
  if (isShowMouseNotice(text)) return bareShowMouseNotice();
  const auto* row = std::ranges::find(kReplyFailures, id, &ReplyFailure::reply);
  return row == std::end(kReplyFailures) ? "" : row->failure();
}

}  // namespace

std::string FitReply(MsgID id, const std::string& text) {
  std::string fitted = FitResultJson(text, ipc::kLongestText);
  if (fitted.size() <= ipc::kLongestText) return fitted;
  LOG_WARN("message {} of {} bytes does not fit; its failure result is sent instead",
           static_cast<int>(id), text.size());
  return failureOf(id, text);
}

}  // namespace gsk::launcher
