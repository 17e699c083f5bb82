#pragma once

#include <map>
#include <string>
#include <utility>

#include "launcher/ipc/launcher_link.h"

namespace gsk::wicket {

/** The results that a launcher keeps for the requests it has open: a payment's, and the closing of
 *  the overtime and the user information notices. A launcher that dies after sending one and
 *  before deleting it has its heir send it again, so this tells such a copy from a result the game
 *  has not had. A result is the same as one already handed over when it has the same id and, for a
 *  payment, names the same order; it is a copy if the game has not asked again since. Every other
 *  message, and a result that more requests wait for, passes. Not thread-safe. */
class StoredResults {
 public:
  /** A request that the game sends. */
  void asked(const ipc::LinkMessage& request);
  /** False for a copy of a result already handed over, which is logged. */
  bool admits(const ipc::LinkMessage& message);

 private:
  /** The result's id and the order it names, if any. */
  using Key = std::pair<PBMessage::MsgID, std::string>;
  struct Answers {
    /** Requests that are still to be answered. */
    int awaited = 0;
    bool handedOver = false;
  };

  std::map<Key, Answers> answers_;
};

}  // namespace gsk::wicket
