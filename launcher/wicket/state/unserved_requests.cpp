#include "launcher/wicket/state/unserved_requests.h"

#include <algorithm>

#include "launcher/core/json.h"
#include "launcher/core/records.h"

namespace gsk::wicket {
namespace {

using enum PBMessage::MsgID;
using ipc::NodeType;

constexpr char kNoLauncherMessage[] = "启动器无法启动";

enum class Text {
  /** A notice's close carries no text. */
  None,
  Failure,
  /** The failure, with the order's number. */
  PayFailure,
};

struct Unserved {
  PBMessage::MsgID request;
  NodeType node;
  PBMessage::MsgID reply;
  Text text;
  /** The launcher leaves a request of this kind that is not JSON unanswered. */
  bool onlyJson;
};

constexpr Unserved kUnserved[] = {
    {PB_MSG_PLATFORM_SDK_OPEN_LOGIN, NodeType::Sdk, PB_MSG_PLATFORM_EXE_LOGIN_RESULT, Text::Failure,
     true},
    {PB_MSG_PLATFORM_SDK_OPEN_QR_LOGIN, NodeType::Sdk, PB_MSG_PLATFORM_EXE_QR_LOGIN_RESULT,
     Text::Failure, true},
    {PB_MSG_PLATFORM_SDK_OPEN_PAY, NodeType::Sdk, PB_MSG_PLATFORM_EXE_PAY_RESULT, Text::PayFailure,
     true},
    {PB_MSG_PLATFORM_SDK_OPEN_AGREEMENT, NodeType::Sdk, PB_MSG_PLATFORM_EXE_AGREEMENT_RESULT,
     Text::Failure, true},
    {PB_MSG_PLATFORM_SDK_OPEN_CLOSEACCOUNT, NodeType::Sdk, PB_MSG_PLATFORM_EXE_CLOSEACCOUNT_RESULT,
     Text::Failure, false},
    {PB_MSG_PLATFORM_SDK_ANTI_OPEN_TIPS, NodeType::AntiAddiction,
     PB_MSG_PLATFORM_EXE_ANTI_CLOSE_TIPS, Text::None, false},
    {PB_MSG_PLATFORM_SDK_ANTI_OPEN_OVERTIME_TIPS, NodeType::AntiAddiction,
     PB_MSG_PLATFORM_EXE_ANTI_CLOSE_OVERTIME_TIPS, Text::None, false},
    {PB_MSG_PLATFORM_SDK_USERINFO_OPEN_TIPS, NodeType::UserInfo,
     PB_MSG_PLATFORM_EXE_USERINFO_CLOSE_TIPS, Text::None, false},
};

/** The game's own terms are answered under an id of their own. */
PBMessage::MsgID agreementReply(const launcher::JsonValue& request) {
  const int type = launcher::IntMember(request, "type");
  return type == 2 || type == 3 ? PB_MSG_PLATFORM_EXE_CPAGREEMENT_RESULT
                                : PB_MSG_PLATFORM_EXE_AGREEMENT_RESULT;
}

std::string textOf(Text text, const launcher::JsonValue& request) {
  switch (text) {
    case Text::None:
      return "";
    case Text::Failure:
      return launcher::BuildResultJson(launcher::kResultClosed, kNoLauncherMessage);
    case Text::PayFailure:
      return launcher::BuildPayResultJson(
          launcher::kResultClosed, launcher::TextMember(request, "outTradeNo"), kNoLauncherMessage);
  }
  return "";
}

}  // namespace

std::optional<Reply> UnservedReply(const ipc::LinkMessage& request) {
  const auto* row = std::ranges::find(kUnserved, request.id, &Unserved::request);
  if (row == std::end(kUnserved)) return std::nullopt;
  const std::optional<launcher::JsonValue> json = launcher::ParseJson(request.text);
  if (row->onlyJson && !json) return std::nullopt;
  const launcher::JsonValue members = json.value_or(launcher::JsonValue());
  const PBMessage::MsgID reply =
      row->request == PB_MSG_PLATFORM_SDK_OPEN_AGREEMENT ? agreementReply(members) : row->reply;
  return Reply{row->node, {reply, textOf(row->text, members)}};
}

}  // namespace gsk::wicket
