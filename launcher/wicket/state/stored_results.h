#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "launcher/ipc/launcher_link.h"

namespace gsk::wicket {

/** The results that a launcher keeps for the requests it has open: a payment's, and the closing of
 *  the overtime and the user information notices. A launcher that dies leaves them for its heir,
 *  which replays them, marked as such, and which may die in turn before deleting one, so this
 *  tells the result of a request from a stale one. A replayed result answers only a request that
 *  a launcher before the one replaying it was handed; one handed to the replaying launcher, or
 *  still waiting here, gets its own result. A result is the same as one already handed over when
 *  it has the same id and, for a payment, names the same order; it is a copy if the game has not
 *  asked again since. Every other message, and a result that more requests wait for, passes.
 *  Not thread-safe. */
class StoredResults {
 public:
  /** Tells the launchers of a link apart, each later one higher; 0 for none. */
  using Launcher = unsigned;

  /** A request that the game sends. */
  void asked(const ipc::LinkMessage& request);
  /** The request has reached this launcher. */
  void handed(const ipc::LinkMessage& request, Launcher launcher);
  /** The request that `launcher` was handed gets no result: it only brought forward a window. */
  void withdrawn(const ipc::LinkMessage& request, Launcher launcher);
  /** False for a copy of a result already handed over, and for a replayed result that answers
   *  none of the requests that wait; either is logged. */
  bool admits(const ipc::LinkMessage& message, Launcher from);

 private:
  /** The result's id and the order it names, if any. */
  using Key = std::pair<PBMessage::MsgID, std::string>;
  struct Answers {
    /** Requests that are still to be answered, oldest first: the launcher that each was handed,
     *  or 0 while it waits here. */
    std::deque<Launcher> awaited;
    bool handedOver = false;
  };

  std::optional<Key> requestKey(const ipc::LinkMessage& request) const;

  std::map<Key, Answers> answers_;
};

}  // namespace gsk::wicket
