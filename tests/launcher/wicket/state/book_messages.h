#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/core/json.h"
#include "launcher/core/records.h"
#include "launcher/ipc/launcher_link.h"
#include "launcher/wicket/state/open_requests.h"

// The requests and results that the books of libWicket's tests are fed, in the shapes that the
// game and the launchers send.
namespace gsk::wicket::books {

using enum PBMessage::MsgID;
using Launcher = StoredResults::Launcher;

inline ipc::LinkMessage live(PBMessage::MsgID id, std::string text = "") {
  return {.id = id, .text = std::move(text)};
}

/** A result that a launcher replays from what a launcher before it stored. */
inline ipc::LinkMessage replayed(ipc::LinkMessage result) {
  result.origin = ipc::Origin::Store;
  return result;
}

inline ipc::LinkMessage login(std::string zone = "1") {
  return live(PB_MSG_PLATFORM_SDK_OPEN_LOGIN, R"({"gameid":"1001","zoneid":")" + zone + R"("})");
}
inline ipc::LinkMessage qrLogin() {
  return live(PB_MSG_PLATFORM_SDK_OPEN_QR_LOGIN, R"({"gameid":"1001"})");
}
inline ipc::LinkMessage agreement(int type = 0) {
  return live(PB_MSG_PLATFORM_SDK_OPEN_AGREEMENT,
              R"({"gameid":"1001","type":)" + std::to_string(type) + "}");
}
inline ipc::LinkMessage closeAccount() {
  return live(PB_MSG_PLATFORM_SDK_OPEN_CLOSEACCOUNT);
}
inline ipc::LinkMessage pay(const std::string& order, const std::string& amount = "6.00") {
  return live(PB_MSG_PLATFORM_SDK_OPEN_PAY,
              R"({"outTradeNo":")" + order + R"(","amount":")" + amount + R"(","gameid":"1001"})");
}
/** The notices name the page they show. */
inline ipc::LinkMessage playTimeNotice() {
  return live(PB_MSG_PLATFORM_SDK_ANTI_OPEN_TIPS, "http://127.0.0.1/pages/welcome.html");
}
inline ipc::LinkMessage timeIsUpNotice() {
  return live(PB_MSG_PLATFORM_SDK_ANTI_OPEN_OVERTIME_TIPS, "http://127.0.0.1/pages/welcome.html");
}
inline ipc::LinkMessage userInfoNotice() {
  return live(PB_MSG_PLATFORM_SDK_USERINFO_OPEN_TIPS, "http://127.0.0.1/pages/welcome.html");
}

inline ipc::LinkMessage result(PBMessage::MsgID id, int code = launcher::kResultOk) {
  return live(id, launcher::BuildResultJson(
                      code, code == launcher::kResultShowMouse ? launcher::kShowMouseMessage : ""));
}
inline ipc::LinkMessage payResult(const std::string& order, int code = launcher::kResultOk) {
  return live(PB_MSG_PLATFORM_EXE_PAY_RESULT, launcher::BuildPayResultJson(code, order, ""));
}
inline ipc::LinkMessage notice(PBMessage::MsgID closed) {
  return live(closed);
}

/** The note of a launcher whose window for the request was open already. */
inline launcher::BroughtForwardNote broughtForwardNote(const ipc::LinkMessage& request) {
  const std::string text = launcher::BuildBroughtForwardNoteJson(
      {static_cast<int>(request.id), launcher::RequestDigest(request.text)});
  return *launcher::ParseBroughtForwardNoteJson(text);
}

/** What the game hears of a message: its id, then the code and the order of a result. */
inline std::string heard(const ipc::LinkMessage& message) {
  std::string said = std::to_string(static_cast<int>(message.id));
  if (const auto json = launcher::ParseJson(message.text)) {
    said += " " + std::to_string(launcher::IntMember(*json, "code"));
    if (const std::string order = launcher::TextMember(*json, "outTradeNo"); !order.empty()) {
      said += " " + order;
    }
  }
  return said;
}

/** Each failure, as the game hears it, and the launcher that was handed its request. */
inline std::vector<std::string> heard(const std::vector<OpenRequests::Ended>& ended) {
  std::vector<std::string> said;
  for (const auto& [reply, handedTo] : ended) {
    said.push_back(heard(reply.message) + " @" + std::to_string(handedTo));
  }
  return said;
}

/** Takes each step of a row in turn, naming it in any failure. */
template <class Step, class Take>
void eachStep(const std::vector<Step>& steps, Take take) {
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i + 1));
    take(steps[i]);
  }
}

}  // namespace gsk::wicket::books
