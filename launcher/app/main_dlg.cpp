#include "launcher/app/main_dlg.h"

#include <google/protobuf/message.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include "common/base/guarded.h"
#include "common/base/immortal.h"
#include "common/base/settings.h"
#include "common/base/text.h"
#include "launcher/app/replies.h"
#include "launcher/core/crash/crash_dump.h"
#include "launcher/core/hot_config.h"
#include "launcher/core/records.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "platform/os/parent_watch.h"
#include "platform/os/quick_end.h"
#include "platform/os/thread.h"

namespace gsk::launcher {
namespace {

using namespace std::chrono_literals;
using Delivery = CEventReporter::Delivery;

constexpr ipc::NodeStartOptions kNodeOptions{
    .restartLimit = 0, .heartbeatInterval = 500ms, .checkInterval = 500ms, .lockWait = 100ms};
constexpr int kMostGreetings = 6;
constexpr auto kGreetingPause = 3s;
// Often enough that the orderly end after the game's comes before the end the watch forces.
constexpr auto kPeerCheckInterval = 250ms;
/** How long the end may take once the windows are told to close. */
constexpr auto kLongestEnd = 10s;

/** After a restart, each of these that was left open is opened again, one after the other. */
constexpr MsgID kReopened[] = {
    PB_MSG_PLATFORM_SDK_OPEN_AGREEMENT,
    PB_MSG_PLATFORM_SDK_OPEN_LOGIN,
    PB_MSG_PLATFORM_SDK_OPEN_QR_LOGIN,
    PB_MSG_PLATFORM_SDK_OPEN_CLOSEACCOUNT,
};

/** Before those, each of these is answered with its stored text. */
constexpr struct {
  MsgID request;
  NodeType node;
  MsgID reply;
} kAnswered[] = {
    {PB_MSG_PLATFORM_SDK_USERINFO_OPEN_TIPS, NodeType::UserInfo,
     PB_MSG_PLATFORM_EXE_USERINFO_CLOSE_TIPS},
    {PB_MSG_PLATFORM_SDK_OPEN_PAY, NodeType::Sdk, PB_MSG_PLATFORM_EXE_PAY_RESULT},
    {PB_MSG_PLATFORM_SDK_ANTI_OPEN_OVERTIME_TIPS, NodeType::Sdk,
     PB_MSG_PLATFORM_EXE_ANTI_CLOSE_OVERTIME_TIPS},
};

std::map<MsgID, RequestHandler::Serve>& handlers() {
  static Immortal<std::map<MsgID, RequestHandler::Serve>> table;
  return *table;
}

/** Lets a test catch the launcher between sending a stored result and deleting it. */
void pauseIfATestAsks() {
  const auto pause = Settings::instance().value("tests", "pause_after_stored_result_ms");
  const int64_t milliseconds = pause ? parseInteger(*pause).value_or(0) : 0;
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

/** From the first call on, the launcher ends within kLongestEnd, wherever its threads are held
 *  meanwhile. Any thread. */
void boundTheEnd() {
  if (!os::endWithin(kLongestEnd, "the end takes too long; Castellan ends\n", 1)) {
    LOG_WARN("the end has no bound");
  }
}

/** Lets a test see a start that an exception ends while the node runs, which unwinds the members
 *  without the destructor's stop of the node. */
void failIfATestAsks() {
  if (Settings::instance().value("tests", "fail_after_greeting")) {
    throw std::runtime_error("failed after the greeting, as a test asked");
  }
}

void report(const std::string& step, Delivery delivery) {
  CEventReporter::GetInstance().Report("CMainDlg." + step + ".api", "CMainDlg", "", delivery);
}

/** Ends the launcher without its orderly end, which needs threads of its own. The game takes that
 *  for a launcher that died, and its heir serves what this one held. */
[[noreturn]] void endAtOnce() {
  os::endNow(1);
}

}  // namespace

RequestHandler::RequestHandler(MsgID id, Serve serve) {
  handlers().emplace(id, std::move(serve));
}

const RequestHandler::Serve* RequestHandler::find(MsgID id) {
  const auto found = handlers().find(id);
  return found == handlers().end() ? nullptr : &found->second;
}

CMainDlg::CMainDlg()
    // The check only keeps the node, which it reads once the node runs.
    : senders_(node_, {os::parentProcessId(), os::currentProcessId()}),
      node_({.onMessage = [this](auto message, os::ProcessId sender) {
        OnIpcMessage(message.get(), sender);
      }}) {
  greetingTimer_.setSingleShot(true);
  connect(&greetingTimer_, &QTimer::timeout, this, &CMainDlg::onGreetingUnanswered);
  connect(&peerTimer_, &QTimer::timeout, this, &CMainDlg::checkPeer);
  connect(this, &CMainDlg::closeAllRequested, this, [this] { ++closeAlls_; });
  if (!node_.Start(ipc::GroupName(os::parentProcessId()), static_cast<uint32_t>(NodeType::Launcher),
                   kNodeOptions)) {
    guarded([] { report("send_platform_exe_failed", Delivery::Now); });
    LOG_ERROR("cannot join the game's group: Castellan ends");
    endAtOnce();
  }
  greet();
  failIfATestAsks();
}

CMainDlg::~CMainDlg() {
  node_.Stop();
  stopFetches_.request_stop();
}

bool CMainDlg::SendToSdk(NodeType node, MsgID id, const std::string& json, ipc::Origin origin) {
  // Made valid first, because the replacements may make the text longer.
  const bool sent = ipc::SendLinkMessage(
      node_, {.group = node_.GetGroupName(), .type = static_cast<uint32_t>(node)}, id,
      FitReply(id, toValidUtf8(json)), origin);
  if (!sent) LOG_ERROR("cannot send message {} of {} bytes", static_cast<int>(id), json.size());
  return sent;
}

void CMainDlg::greet() {
  ++greetings_;
  if (SendToSdk(NodeType::Sdk, PB_MSG_PLATFORM_EXE_INIT, "")) {
    report("send_platform_exe_success", Delivery::Background);
    greetingTimer_.start(kGreetingPause);
  } else {
    report("send_platform_exe_failed", Delivery::Now);
    close();
  }
}

void CMainDlg::onGreetingUnanswered() {
  if (greetings_ < kMostGreetings) return greet();
  report("recv_platform_sdk_failed", Delivery::Now);
  close();
}

void CMainDlg::link(ipc::NodeId peer) {
  greetingTimer_.stop();
  peer_ = peer;
  node_.RequestNode(peer);
  peerTimer_.start(kPeerCheckInterval);
  report("recv_platform_sdk_success", Delivery::Background);
}

void CMainDlg::checkPeer() {
  if (node_.FindNode(peer_)) return;
  emit closeAllRequested();
  report("sdk_is_dead", Delivery::Now);
  close();
}

void CMainDlg::close() {
  closing_ = true;
  // The windows reply as they close, and what is left is the engine's end, which a thread of the
  // engine that the system refused holds for good.
  boundTheEnd();
  greetingTimer_.stop();
  peerTimer_.stop();
  // Behind what closeAllRequested has posted. It ends every nested loop, so each running handler
  // replies and returns before this object goes.
  QMetaObject::invokeMethod(
      this, [] { QCoreApplication::exit(); }, Qt::QueuedConnection);
}

// On the node's thread.
void CMainDlg::OnIpcMessage(const google::protobuf::Message* message, os::ProcessId sender) {
  const std::optional<ipc::LinkMessage> request = ipc::ReadLinkMessage(message);
  if (!request) return;
  if (!senders_.admits(*request, sender)) {
    return LOG_WARN("dropped message {} from process {}, which is not the process of node {}",
                    static_cast<int>(request->id), sender, request->sender);
  }
  // Bound here as well as in close(), which runs on the UI thread: a window's end that waits for
  // a thread that the engine was refused holds that thread for good, and the quit behind it.
  if (request->id == PB_MSG_PLATFORM_SDK_QUIT) boundTheEnd();
  QMetaObject::invokeMethod(
      this, [this, request] { guarded([&] { serveOrEnd(*request); }); }, Qt::QueuedConnection);
}

void CMainDlg::serveOrEnd(const ipc::LinkMessage& request) {
  try {
    OnSdkMessage(request);
  } catch (const std::exception& error) {
    // Running on, it would leave the request unanswered. Its pending slot, which the unwinding
    // left in place, lets the heir serve it.
    endUnserved(request.id, error.what());
  }
}

void CMainDlg::endUnserved(MsgID id, const std::string& reason) {
  LOG_ERROR("cannot serve message {}: {}; Castellan ends", static_cast<int>(id), reason);
  endAtOnce();
}

void CMainDlg::OnSdkMessage(const ipc::LinkMessage& message) {
  if (closing_) return;
  switch (message.id) {
    case PB_MSG_PLATFORM_SDK_INIT:
      link(message.sender);
      return OnSdkInit(message.text);
    case PB_MSG_PLATFORM_SDK_CLOSE_DLG:
      return emit closeAllRequested();
    case PB_MSG_PLATFORM_SDK_QUIT:
      node_.RequestNode(0);
      emit closeAllRequested();
      return close();
    case PB_MSG_PLATFORM_SDK_SET_WINDOWS_MODE:
      if (const auto json = ParseJson(message.text)) {
        info_.exclusiveMode = BoolMember(*json, "exclusive_mode");
      }
      return;
    case PB_MSG_PLATFORM_SDK_LOGOUT:
      return CEventReporter::GetInstance().SetUserId("");
    default:
      return serve(message.id, message.text);
  }
}

void CMainDlg::OnSdkInit(const std::string& text) {
  const std::optional<JsonValue> json = ParseJson(text);
  if (!json) return LOG_WARN("the init message is not JSON");
  info_ = {.gameId = TextMember(*json, "gameid"),
           .gameWindow = UIntMember(*json, "hwnd"),
           .timeStamp = TextMember(*json, "time_stamp"),
           .showMouse = BoolMember(*json, "show_mouse_callback"),
           .exclusiveMode = BoolMember(*json, "exclusive_mode"),
           .gameVersion = TextMember(*json, "game_version"),
           .oneSdkVersion = TextMember(*json, "oneSDKVersion")};
  SetCrashGameId(info_.gameId);
  os::StartedThread fetch = os::startThread("login type", [this, gameId = info_.gameId] {
    guarded([&] { GetLoginTypeThread(gameId); });
  });
  // A thread that the request needs could not start: the user's processes are at their limit.
  // Running on, it would leave requests unanswered, and closing their windows takes threads too.
  if (!fetch) endUnserved(PB_MSG_PLATFORM_SDK_INIT, fetch.refusal);
  fetches_.push_back(std::move(fetch.thread));
  replayPendingRequests();
}

void CMainDlg::GetLoginTypeThread(const std::string& gameId) {
  const std::optional<HotConfig> config = GetConfigInfoSync(gameId, stopFetches_.get_token());
  if (stopFetches_.stop_requested()) return;
  JsonValue extra = JsonObject({{"result", config.has_value()}});
  if (config) {
    loginType_ = config->loginType;
    extra["type"] = config->loginType;
  }
  CEventReporter::GetInstance().ReportCustom("platform_exe_init.get_Login_type.api",
                                             "get_Login_type", WriteJson(extra));
}

void CMainDlg::serve(MsgID id, const std::string& text) {
  const RequestHandler::Serve* handler = RequestHandler::find(id);
  if (!handler) return;
  PendingSlot slot(node_, id, info_.gameId);
  // A payment is never opened twice: what is kept for it is its result, which names the order.
  slot.store(id == PB_MSG_PLATFORM_SDK_OPEN_PAY ? CancelledPayResultJson(text) : text);
  const Request request{id, text, slot};
  runHandler(*handler, request, &request);
}

void CMainDlg::runHandler(const RequestHandler::Serve& handler, const Request& request,
                          const Request* live) {
  serving_.push_back(live);
  const struct Served {
    std::vector<const Request*>& serving;
    ~Served() { serving.pop_back(); }
  } served{serving_};
  handler(*this, request);
}

void CMainDlg::noteBroughtForward() {
  if (serving_.empty() || !serving_.back()) return;
  const Request& request = *serving_.back();
  const BroughtForwardNote note{.request = static_cast<int>(request.id),
                                .digest = RequestDigest(request.text)};
  SendToSdk(NodeType::Sdk, PB_MSG_PLATFORM_EXE_BROUGHT_FORWARD, BuildBroughtForwardNoteJson(note));
}

void CMainDlg::replayPendingRequests() {
  for (const auto& [request, node, reply] : kAnswered) {
    const PendingSlot slot(node_, request, info_.gameId);
    if (const auto text = slot.read()) {
      // Marked, so that the game's end takes it only for a request that a launcher before this
      // one was handed.
      SendToSdk(node, reply, *text, ipc::Origin::Store);
      pauseIfATestAsks();
    }
  }
  // Claimed at once, so that a request of the same kind meanwhile does not take their place.
  std::vector<std::pair<MsgID, std::unique_ptr<PendingSlot>>> left;
  for (const MsgID id : kReopened) {
    auto slot = std::make_unique<PendingSlot>(node_, id, info_.gameId);
    if (!slot->read()) continue;
    left.emplace_back(id, std::move(slot));
    reopening_.push_back(id);
  }
  noteReplay();
  const unsigned closeAlls = closeAlls_;
  for (auto& [id, slot] : left) {
    // Not after the game has closed the windows: the request ends with its failure.
    if (closeAlls == closeAlls_ && !closing_) reopen(id, *slot);
    slot.reset();
    reopening_.erase(std::ranges::find(reopening_, id));
    noteReplay();
  }
}

void CMainDlg::reopen(MsgID id, PendingSlot& slot) {
  const std::optional<std::string> text = slot.read();
  const RequestHandler::Serve* handler = RequestHandler::find(id);
  if (text && handler) runHandler(*handler, {id, *text, slot}, nullptr);
}

// To each of the game's nodes, behind what this launcher has sent to it.
void CMainDlg::noteReplay() {
  ReplayNote note{.count = ++replayNotes_};
  for (const MsgID id : reopening_) note.holds.push_back(static_cast<int>(id));
  const std::string text = BuildReplayNoteJson(note);
  for (const NodeType node : {NodeType::Sdk, NodeType::AntiAddiction, NodeType::UserInfo}) {
    SendToSdk(node, PB_MSG_PLATFORM_EXE_REPLAYED, text);
  }
}

}  // namespace gsk::launcher
