#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <QObject>
#include <QTimer>

#include "launcher/app/pending_slot.h"
#include "launcher/ipc/launcher_link.h"
#include "launcher/ipc/proc_node.h"
#include "launcher/ipc/sender_check.h"

namespace gsk::launcher {

class CMainDlg;

/** What the game said in its init message. */
struct SdkInitInfo {
  std::string gameId;
  uint32_t gameWindow = 0;
  /** With the game id it names one run of the game. */
  std::string timeStamp;
  bool showMouse = false;
  /** The game runs in full screen; it may change this later. */
  bool exclusiveMode = false;
  std::string gameVersion;
  std::string oneSdkVersion;
};

struct Request {
  MsgID id;
  std::string text;
  /** What a restarted launcher would find of this request. */
  PendingSlot& slot;
};

/** Serves the requests of one id. A file in requests/ adds one by defining a constant of this type.
 *  It runs on the UI thread and returns when it has replied; while it runs a window, other
 *  requests are served inside it. */
class RequestHandler {
 public:
  using Serve = std::function<void(CMainDlg&, const Request&)>;

  RequestHandler(MsgID id, Serve serve);

  /** Null if the id has no handler. */
  static const Serve* find(MsgID id);
};

/** The launcher's end of the link: it greets the game, watches it and dispatches its requests. It
 *  outlives every handler. UI thread. */
class CMainDlg : public QObject {
  Q_OBJECT

 public:
  static constexpr int kNativeLogin = 1;
  static constexpr int kWebLogin = 2;

  /** Joins the group of the game that started this process and greets it. */
  CMainDlg();
  ~CMainDlg() override;

  const SdkInitInfo& info() const { return info_; }
  /** As the hot configuration last gave it; for any other value than the two no window opens. */
  int loginType() const { return loginType_; }
  /** True once the launcher is ending, when no further window should open. */
  bool closing() const { return closing_; }

  /** Sends to the game's nodes of one type. A result that is too long is shortened to fit, or
   *  replaced by the failure result of its request. */
  bool SendToSdk(NodeType node, MsgID id, const std::string& json,
                 ipc::Origin origin = ipc::Origin::Live);
  /** The request being served found its window open and only brought it forward, so it gets no
   *  reply: the game's end is told to forget it. Nothing for a request opened again from what a
   *  predecessor left, which the replay notes account for. */
  void noteBroughtForward();

 signals:
  /** The game wants the open windows closed, or is gone. */
  void closeAllRequested();

 private:
  void OnIpcMessage(const google::protobuf::Message* message, os::ProcessId sender);
  void OnSdkMessage(const ipc::LinkMessage& message);
  void serveOrEnd(const ipc::LinkMessage& request);
  /** Ends at once, leaving what is stored for the heir. */
  [[noreturn]] void endUnserved(MsgID id, const std::string& reason);
  void OnSdkInit(const std::string& text);
  void greet();
  void onGreetingUnanswered();
  void link(ipc::NodeId peer);
  void checkPeer();
  void GetLoginTypeThread(const std::string& gameId);
  void serve(MsgID id, const std::string& text);
  /** `live` is the request if this launcher was handed it, else null. */
  void runHandler(const RequestHandler::Serve& handler, const Request& request,
                  const Request* live);
  void replayPendingRequests();
  void reopen(MsgID id, PendingSlot& slot);
  void noteReplay();
  void close();

  SdkInitInfo info_;
  ipc::NodeId peer_ = 0;
  int greetings_ = 0;
  bool closing_ = false;
  /** How often the game has had the windows closed. */
  unsigned closeAlls_ = 0;
  /** The requests that a replay has yet to open again, or has open. */
  std::vector<MsgID> reopening_;
  int replayNotes_ = 0;
  /** The requests whose handlers run, innermost last; null for one opened again. */
  std::vector<const Request*> serving_;
  QTimer greetingTimer_;
  QTimer peerTimer_;
  std::atomic<int> loginType_ = kNativeLogin;
  std::stop_source stopFetches_;
  std::list<std::jthread> fetches_;
  /** The game's nodes and this process's own are listened to. Before the node, which reads it on
   *  its thread until it has stopped. */
  ipc::SenderCheck senders_;
  ipc::CProcNode node_;
};

}  // namespace gsk::launcher
