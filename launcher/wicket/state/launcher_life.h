#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "launcher/core/records.h"
#include "launcher/ipc/launcher_exit.h"
#include "launcher/ipc/launcher_link.h"
#include "launcher/wicket/state/open_requests.h"
#include "launcher/wicket/state/stored_results.h"

namespace gsk::wicket {

/** The life of the launchers of one link, one at a time, and the books of what they owe the game.
 *  It changes only through `on`, from events, and answers with what to do: end a launcher, send
 *  a message, fail requests, hand a message on to the game; in Starting it wants a launcher
 *  started. It starts no process and
 *  reads no clock, so that it is tested as a table. Not thread-safe: the link keeps it under its
 *  lock, which is held for nothing else.
 *
 *  The stages, drawn in docs/launcher.md:
 *    Linking ─ linked ─▶ Starting ─ started ─▶ Greeting ─ greeted ─▶ Serving
 *  A launcher that ends owing nothing leaves the link Idle, until a request starts the next. One
 *  that ends owing answers counts once in the one count of launchers that ended without serving;
 *  the node watch may then start its heir (AwaitingHeir), or else the link starts one. At six in a
 *  row, or at once for one that ended out of time, the link has GivenUp: what is held fails, and
 *  each later request is refused and tries one more launcher, until one greets. */
class LauncherLife {
 public:
  using Clock = std::chrono::steady_clock;
  using Launcher = StoredResults::Launcher;

  /** As many as the windows that a request may open in a row: the first launcher and five more,
   *  the node watch's restarts. */
  static constexpr unsigned kMostUnserved = 6;

  /** Why the link gave up on its launchers. */
  enum class GiveUp {
    /** kMostUnserved launchers in a row ended without serving. */
    Unserved,
    /** One ended out of time: its display did not answer, or it did not greet within the bound.
     *  The next would wait as long. */
    OutOfTime,
  };
  /** Why a launcher takes no more messages: told to quit, ended for not greeting in time, or found
   *  gone by a send. */
  enum class EndReason { Quit, NoGreeting, Lost };

  struct Linking {};
  /** The nodes could not join the group: every request fails. */
  struct Unlinked {};
  /** No launcher runs, and none is owed anything. */
  struct Idle {};
  /** The link's thread is to start a launcher. A greeting may come before the start is known. */
  struct Starting {
    /** Set for the launcher that a refused request tries after a give-up. */
    std::optional<GiveUp> trial;
    std::optional<std::pair<os::ProcessId, ipc::NodeId>> greeting;
  };
  struct Greeting {
    Launcher launcher;
    os::ProcessId process;
    Clock::time_point since;
    std::optional<GiveUp> trial;
  };
  struct Serving {
    Launcher launcher;
    os::ProcessId process;
    ipc::NodeId node;
    /** Its greeting waits for the init message. */
    bool owesInit = true;
  };
  /** It takes no more messages, and its end is awaited. */
  struct Ending {
    Launcher launcher;
    os::ProcessId process;
    EndReason why;
  };
  /** It ended, and the node watch may yet start its heir. */
  struct AwaitingHeir {
    Launcher launcher;
    os::ProcessId process;
  };
  struct GivenUp {
    GiveUp why;
  };
  using Stage = std::variant<Linking, Unlinked, Idle, Starting, Greeting, Serving, Ending,
                             AwaitingHeir, GivenUp>;

  // The events.
  struct Linked {};
  struct LinkFailed {};
  /** The game sends a request or another message. */
  struct Requested {
    ipc::LinkMessage message;
  };
  struct Started {
    os::ProcessId process;
    Clock::time_point at;
  };
  struct StartFailed {};
  struct Greeted {
    os::ProcessId process;
    ipc::NodeId node;
  };
  /** The link's thread asks what to send next. */
  struct Next {};
  /** A message given to `Outgoing` has left: `taken` where the launcher read it. */
  struct Sent {
    ipc::LinkMessage message;
    Launcher to;
    bool taken;
    bool answersGreeting;
  };
  /** A message from a launcher that is neither a greeting nor a note. */
  struct Answered {
    ipc::LinkMessage message;
    os::ProcessId from;
  };
  struct BroughtForward {
    launcher::BroughtForwardNote note;
    os::ProcessId from;
  };
  /** A replay note has come on one of the three nodes. */
  struct Replayed {
    ipc::NodeType node;
    launcher::ReplayNote note;
    os::ProcessId from;
  };
  /** The present launcher has ended. `heirMayCome` while the node watch may start its heir. */
  struct Ended {
    os::ProcessId process;
    ipc::LauncherExit exit;
    bool heirMayCome;
  };
  /** The node watch has started a heir for `dead`. */
  struct Restarted {
    os::ProcessId dead;
    os::ProcessId heir;
    Clock::time_point at;
  };
  /** The node watch has given up on the dead launcher. */
  struct HeirNotComing {
    os::ProcessId dead;
  };
  struct Tick {
    Clock::time_point now;
  };
  using Event =
      std::variant<Linked, LinkFailed, Requested, Started, StartFailed, Greeted, Next, Sent,
                   Answered, BroughtForward, Replayed, Ended, Restarted, HeirNotComing, Tick>;

  /** A message for the present launcher. */
  struct Outgoing {
    ipc::NodeId node;
    Launcher to;
    os::ProcessId process;
    ipc::LinkMessage message;
    bool answersGreeting = false;
  };

  /** What the link does after an event. */
  struct Decisions {
    /** For Requested: false where the request is refused. */
    bool accepted = true;
    /** For Restarted: the heir is the present launcher. */
    bool keepHeir = false;
    /** End this process: a launcher that did not greet in time, or a heir that is not wanted. */
    std::optional<os::ProcessId> end;
    /** For Next. */
    std::optional<Outgoing> send;
    /** For Greeted and Answered: the message goes on to the game. */
    bool deliver = false;
    /** Failures for requests that no launcher will answer, each once. */
    std::vector<Reply> fail;
  };

  /** `initText` answers each greeting. */
  LauncherLife(std::string initText, Clock::duration greetingBound)
      : initText_(std::move(initText)), greetingBound_(greetingBound) {}

  Decisions on(const Event& event);

  /** Starting asks the link's thread to start a launcher. */
  const Stage& stage() const { return stage_; }
  /** When a Tick is next due: the greeting bound of the present launcher. */
  std::optional<Clock::time_point> nextTick() const;
  unsigned unserved() const { return unserved_; }
  /** The process of the launcher that is present, if any. */
  std::optional<os::ProcessId> present() const;
  /** Whether the node watch may start a heir for this process: it is the present launcher, and
   *  its end would not give up. */
  bool wantsHeir(os::ProcessId dead) const;
  /** The log line that says why a request is refused now; none while requests are taken. */
  std::optional<std::string> refusal(PBMessage::MsgID id) const;

 private:
  Decisions linked();
  Decisions linkFailed();
  Decisions requested(const Requested& event);
  Decisions started(const Started& event);
  Decisions startFailed();
  Decisions greeted(const Greeted& event);
  Decisions next();
  Decisions sent(const Sent& event);
  Decisions answered(const Answered& event);
  Decisions broughtForward(const BroughtForward& event);
  Decisions replayed(const Replayed& event);
  Decisions ended(const Ended& event);
  Decisions restarted(const Restarted& event);
  Decisions heirNotComing(const HeirNotComing& event);
  Decisions tick(const Tick& event);

  Launcher launcherOf(os::ProcessId process) const;
  /** Requests and messages wait, or requests that a launcher took. */
  bool owed() const;
  /** Requests with an answer wait, or were taken. */
  bool owesAnswers() const;
  /** The present launcher ended without serving: counts it, and starts the next or gives up. */
  Decisions endedUnserved(bool heirMayCome);
  Decisions giveUp(GiveUp why);
  /** Starts a launcher where one is owed, else goes idle. */
  Decisions startIfOwed();
  void served() { unserved_ = 0; }
  void filter(std::vector<OpenRequests::Ended> ended, Decisions& into);
  bool forgetBroughtForward(const launcher::BroughtForwardNote& note, Launcher from);

  const std::string initText_;
  const Clock::duration greetingBound_;
  Stage stage_ = Linking{};
  /** Launchers that ended without serving since one last served: answered a request, or greeted
   *  owing none. The one count that decides a give-up. */
  unsigned unserved_ = 0;
  /** Requests and messages that wait for a launcher that has greeted. */
  std::deque<ipc::LinkMessage> outbox_;
  StoredResults storedResults_;
  OpenRequests openRequests_;
  /** The nodes that each replay note of a launcher has reached so far: it counts once it has
   *  reached all three, since each comes behind what went to the same node before it. */
  std::map<std::pair<Launcher, int>, unsigned> replayNotes_;
  /** Notes of requests that only brought a window forward, which came before the send that
   *  handed the request had returned. */
  std::vector<std::pair<Launcher, launcher::BroughtForwardNote>> earlyNotes_;
  /** Each launcher started or adopted, in order. */
  std::map<os::ProcessId, Launcher> launchers_;
  Launcher launches_ = 0;
};

}  // namespace gsk::wicket
